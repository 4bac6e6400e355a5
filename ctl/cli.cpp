#include "cli.h"

#include "commandline.h"
#include "commands/commands.h"
#include "ctlwords.h"
#include "failure.h"
#include "portmap.h"
#include "record.h"
#include "runner.h"
#include "valuewords.h"

#include <QCommandLineParser>
#include <QHash>
#include <QTextStream>

namespace Ctl {

namespace {

struct CtlCliWords {
    Q_DECLARE_TR_FUNCTIONS(CtlCliWords)
};

// The stop a failure stands for, where the command was.
Stop StopOf(const Failure& failure, Phase phase) {
    return {EndingOf(failure, phase), CtlText(failure), failure.facts().system};
}

// What the parser refused in a command line whose options it knows, in the
// tool's words: an option that takes a value given none, a switch given one.
// The parser's own text (Qt's words) only for what these do not cover.
QString ParserRefusal(const QStringList& arguments, const QString& parserText) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        if (word == QLatin1String("--"))
            break;
        if (!word.startsWith(QLatin1Char('-')) || word.size() < 2)
            continue;
        const QString name =
            word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1).section(QLatin1Char('='), 0, 0);
        for (const CommandLine::Option& o : CommandLine::Options()) {
            if (o.name != name && o.shortName != name)
                continue;
            const bool given = word.contains(QLatin1Char('='));
            if (!o.valueName.isEmpty() && !given && i + 1 == arguments.size())
                return CtlCliWords::tr("选项 %1 后缺少值 %2。").arg(word, o.valueName);
            if (o.valueName.isEmpty() && given)
                return CtlCliWords::tr("选项 --%1 是开关，不接受值（“%2”）。")
                    .arg(o.name, Quoted(word.section(QLatin1Char('='), 1)));
        }
    }
    return CtlCliWords::tr("命令行有误（%1）。").arg(parserText);
}

// The subcommand that runs each command line, by its name ("help" is the
// parser's own).
using Subcommand = void (*)(Runner&);
const QHash<QString, Subcommand>& Subcommands() {
    using namespace Commands;
    static const QHash<QString, Subcommand> table{
        {QStringLiteral("ports"), &Ports},
        {QStringLiteral("template"), &Template},
        {QStringLiteral("download"), &Download},
        {QStringLiteral("run"), &Commands::Run},
        {QStringLiteral("stop"), &Commands::Stop},
        {QStringLiteral("home"), &Home},
        {QStringLiteral("run-all"), &RunAll},
        {QStringLiteral("stop-all"), &StopAll},
        {QStringLiteral("stop-mode"), &StopMode},
        {QStringLiteral("feedback"), &Feedback},
        {QStringLiteral("save"), &Save},
        {QStringLiteral("inputs"), &Inputs},
        {QStringLiteral("read-input"), &ReadInput},
        {QStringLiteral("output"), &Output},
        {QStringLiteral("status"), &Status},
        {QStringLiteral("monitor"), &Monitor},
    };
    return table;
}

// Writes the report of a command that ended short; returns its exit status.
int Report(const Stop& stop, const Record& record, bool json, QTextStream& out, QTextStream& err) {
    out.flush(); // what the command printed comes first
    const Interrupt::LastWords words = ReportOf(stop, record, json);
    err << QString::fromUtf8(words.err);
    err.flush();
    out << QString::fromUtf8(words.out); // a standard output that fails cannot say so
    out.flush();
    return ExitStatus(stop.ending, stop.signal);
}

} // namespace

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err, bool progress) {
    const PortMap ports;
    return Run(arguments, out, err, progress, ports);
}

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err, bool progress,
        const PortMap& ports) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const CommandLine::Option& spec : CommandLine::Options()) {
        QStringList names{spec.name};
        if (!spec.shortName.isEmpty())
            names.prepend(spec.shortName);
        parser.addOption(QCommandLineOption(names, CommandLine::Text(spec.help), spec.valueName));
    }
    // What the command did, for its report if it ends short; the report is
    // JSON too when --json was asked for, even on a command line that is wrong.
    Record record;
    bool json = false;
    try {
        const bool parsed = parser.parse(QStringList{QStringLiteral("stepper-ctl")} + arguments);
        json = parser.isSet(QStringLiteral("json"));
        if (!parsed) {
            const QStringList unknown = parser.unknownOptionNames();
            throw Usage(
                unknown.isEmpty()
                    ? ParserRefusal(arguments, parser.errorText())
                    : CtlCliWords::tr("未知选项“%1”。").arg(unknown.join(CtlCliWords::tr("”“"))));
        }
        QStringList positional = parser.positionalArguments();
        const CommandLine::Command* command =
            positional.isEmpty() ? nullptr : CommandLine::Find(positional.first());
        if (!positional.isEmpty() && !command)
            throw Usage(CtlCliWords::tr("未知子命令“%1”。").arg(Quoted(positional.first())));
        if (parser.isSet(QStringLiteral("help")) ||
            (command && command->name == QLatin1String("help"))) {
            // "help download" and "download --help" show the same.
            const bool helpCommand = command && command->name == QLatin1String("help");
            if (helpCommand && positional.size() > 2)
                throw Usage(CtlCliWords::tr("help 只接受一个子命令名。"));
            const CommandLine::Command* about = helpCommand && positional.size() == 2
                                                    ? CommandLine::Find(positional.at(1))
                                                    : (helpCommand ? nullptr : command);
            if (helpCommand && positional.size() == 2 && !about)
                throw Usage(CtlCliWords::tr("未知子命令“%1”。").arg(Quoted(positional.at(1))));
            const QString help = about ? CommandLine::Help(*about) : CommandLine::Help();
            WriteLine(out, help.chopped(1), StandardOutput());
            return Done;
        }
        if (parser.isSet(QStringLiteral("version"))) {
            WriteLine(out, QStringLiteral("stepper-ctl %1").arg(QStringLiteral(PANEL_VERSION)),
                      StandardOutput());
            return Done;
        }
        if (!command)
            throw Usage(CtlCliWords::tr("缺少子命令。"));
        // An option that does not apply to the subcommand is a mistake, not a
        // thing to pass over silently.
        for (const QString& name : parser.optionNames()) {
            const CommandLine::Option* spec = nullptr;
            for (const CommandLine::Option& o : CommandLine::Options())
                if (o.name == name || o.shortName == name)
                    spec = &o;
            if (spec && !CommandLine::IsGeneral(spec->name) &&
                !command->options.contains(spec->name))
                throw Usage(CtlCliWords::tr("子命令 %1 不接受选项 --%2（见 stepper-ctl help %1）。")
                                .arg(command->name, spec->name));
        }
        Options o;
        o.parser = &parser;
        o.command = positional.takeFirst();
        o.args = positional;
        if (parser.isSet(QStringLiteral("port")) && parser.isSet(QStringLiteral("device")))
            throw Usage(CtlCliWords::tr("-p 与 --device 只能给一个。"));
        if (parser.isSet(QStringLiteral("port")))
            o.port = Number(parser.value(QStringLiteral("port")), 1, 32767,
                            CtlCliWords::tr("本站串口号"));
        o.device = parser.value(QStringLiteral("device"));
        o.json = parser.isSet(QStringLiteral("json"));
        o.dryRun = parser.isSet(QStringLiteral("dry-run"));
        o.force = parser.isSet(QStringLiteral("force"));
        o.out = parser.value(QStringLiteral("out"));
        if (parser.isSet(QStringLiteral("timeout")))
            o.timeoutMs = Number(parser.value(QStringLiteral("timeout")), 1, 32767,
                                 CtlCliWords::tr("应答等待时间（毫秒）"));
        Runner runner(o, out, err, progress, ports, record);
        const Subcommand subcommand = Subcommands().value(o.command);
        if (subcommand == nullptr)
            throw Usage(CtlCliWords::tr("未知子命令“%1”。").arg(Quoted(o.command)));
        subcommand(runner);
        Flush(out, StandardOutput());
        // A signal during a command that never waits (a dry run, a template)
        // still ends it as the shell expects.
        runner.stopIfRequested();
        return Done;
    } catch (const Stop& stop) {
        return Report(stop, record, json, out, err);
    } catch (const Failure& failure) {
        return Report(StopOf(failure, record.phase), record, json, out, err);
    }
}

} // namespace Ctl

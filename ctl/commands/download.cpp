// stepper-ctl download FILE: the parameter set in the console's three chains,
// each frame at the chain's tick after the reply before it; --dry-run prints
// the frames and opens no port.
#include "commands.h"

#include "decode.h"
#include "download.h"
#include "paramfile.h"
#include "runner.h"
#include "systemwords.h"
#include "valuewords.h"

#include <QCommandLineParser>
#include <QFile>

#include <algorithm>
#include <csignal>

namespace Ctl::Commands {

namespace {

struct CtlDownloadWords {
    Q_DECLARE_TR_FUNCTIONS(CtlDownloadWords)
};

// The parameter set at `path`; "-" is standard input, whose read a signal
// ends at once with the last words given.
ParameterSet LoadSet(const QString& path, Interrupt::LastWords interrupted,
                     Interrupt::LastWords terminated) {
    if (path != QLatin1String("-"))
        return ParameterFile::Load(path);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw Failure(
            Failure::Kind::Range,
            CtlDownloadWords::tr("无法读取标准输入：%1。").arg(SystemWords(in.errorString())));
    // One byte more than the limit is enough to refuse a longer text. The read
    // blocks until the writer ends; nothing has been sent yet.
    const Interrupt::EndAtOnce endAtOnce(std::move(interrupted), std::move(terminated));
    QByteArray bytes;
    while (bytes.size() <= ParameterFile::MaxFileBytes) {
        const QByteArray chunk = in.read(ParameterFile::MaxFileBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return ParameterFile::Parse(bytes, CtlDownloadWords::tr("标准输入"));
}

// The chains --only names, by their numbers in the plan; all three without it.
QList<int> ChainsNamed(const Options& o) {
    if (!o.parser->isSet(QStringLiteral("only")))
        return {1, 2, 3};
    static const QStringList names{QStringLiteral("step"), QStringLiteral("direction"),
                                   QStringLiteral("speed")};
    QList<int> chains;
    for (const QString& name : o.parser->value(QStringLiteral("only")).split(QLatin1Char(','))) {
        const qsizetype index = names.indexOf(name);
        if (index < 0)
            throw Usage(CtlDownloadWords::tr("--only 所列的“%1”不是下载的组；可用的组：%2。")
                            .arg(Quoted(name), names.join(CtlDownloadWords::tr("、"))));
        chains << int(index) + 1;
    }
    return chains;
}

QJsonObject PlannedJson(const PlannedFrame& f) {
    QJsonObject o = FrameJson(f.bytes);
    o.insert(QStringLiteral("chain"), f.chain);
    o.insert(QStringLiteral("period_ms"), f.periodMs);
    return o;
}

QString PlannedLine(const PlannedFrame& f) {
    return CtlDownloadWords::tr("电机 %1 %2：%3").arg(f.motor).arg(f.caption, HexOf(f.bytes));
}

// The frames a dry run lists, with what the set is for as comments.
void PrintPlan(Runner& r, const ParameterSet& set, const QList<PlannedFrame>& plan) {
    if (r.options().json) {
        QJsonArray frames;
        for (const PlannedFrame& f : plan)
            frames.append(PlannedJson(f));
        const bool about = !set.name.isEmpty() || !set.notes.isEmpty();
        r.put(Json(
            {{QStringLiteral("dry_run"), true},
             {QStringLiteral("about"), about ? QJsonObject{{QStringLiteral("name"), set.name},
                                                           {QStringLiteral("notes"), set.notes}}
                                             : QJsonValue()},
             {QStringLiteral("frames"), frames}}));
        return;
    }
    // Characters that could move or hide the text (controls, bidirectional
    // marks) are shown by their code.
    if (!set.name.isEmpty())
        r.put(CtlDownloadWords::tr("# 名称：%1").arg(Failure::escaped(set.name)));
    QString shownNotes = set.notes;
    shownNotes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (shownNotes.endsWith(QLatin1Char('\n')))
        shownNotes.chop(1);
    const QStringList notes = shownNotes.split(QLatin1Char('\n'));
    for (qsizetype i = 0; !shownNotes.isEmpty() && i < notes.size(); ++i)
        r.put((i == 0 ? CtlDownloadWords::tr("# 说明：%1") : CtlDownloadWords::tr("#       %1"))
                  .arg(Failure::escaped(notes.at(i))));
    int chain = 0;
    for (const PlannedFrame& f : plan) {
        if (f.chain != chain) {
            chain = f.chain;
            r.put(CtlDownloadWords::tr("# 第 %1 组，每 %2 ms 一拍，每帧等待应答")
                      .arg(chain)
                      .arg(f.periodMs));
        }
        r.put(PlannedLine(f));
    }
}

} // namespace

void Download(Runner& r) {
    const Options& o = r.options();
    Record& record = r.record();
    ExpectArgs(o, 1, QStringLiteral("FILE"));
    const QList<int> chains = ChainsNamed(o);
    record.phase = Phase::File;
    auto lastWords = [&](int signal) {
        return ReportOf({Ending::Interrupted, InterruptedText(signal, 0), {}, signal}, record,
                        o.json);
    };
    const ParameterSet set = LoadSet(o.args.at(0), lastWords(SIGINT), lastWords(SIGTERM));
    QList<PlannedFrame> plan = DownloadPlan(set);
    plan.removeIf([&chains](const PlannedFrame& f) { return !chains.contains(f.chain); });
    if (o.dryRun) {
        PrintPlan(r, set, plan);
        return;
    }

    record.download = true;
    record.planned = int(plan.size());
    r.session();
    std::optional<Ticks> ticks;
    int chain = 0;
    QJsonArray done;
    for (auto f = plan.cbegin(); f != plan.cend(); ++f) {
        if (f->chain != chain) { // a chain's timer starts afresh
            chain = f->chain;
            ticks.emplace(r.ticks(f->periodMs));
        }
        const QString what = CtlDownloadWords::tr("电机 %1 的%2帧").arg(f->motor).arg(f->caption);
        r.hold(f->bytes, what);
        r.awaitTick(*ticks);
        const QByteArray reply = r.exchange(f->bytes, what);
        r.note(CtlDownloadWords::tr("%1 已应答").arg(PlannedLine(*f)));
        QJsonObject entry = PlannedJson(*f);
        entry.insert(QStringLiteral("reply"), HexOf(reply));
        done.append(entry);
        // The motor's set is complete once no frame of it is left in the plan.
        if (std::none_of(f + 1, plan.cend(), [motor = f->motor](const PlannedFrame& later) {
                return later.motor == motor;
            }))
            record.motorsDone.append(f->motor);
    }
    QJsonArray motorsDone;
    for (const int motor : record.motorsDone)
        motorsDone.append(motor);
    if (o.json)
        r.put(Json({{QStringLiteral("downloaded"), true},
                    {QStringLiteral("motors_done"), motorsDone},
                    {QStringLiteral("frames"), done}}));
    else
        r.put(CtlDownloadWords::tr("已下载 %1 帧，每帧均已应答。").arg(plan.size()));
}

} // namespace Ctl::Commands

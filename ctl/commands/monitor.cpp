// stepper-ctl monitor: every frame of the line in both directions, logged as
// text, JSON lines or CSV rows until a signal ends it; the lines of standard
// input are commands to send.
#include "commands.h"

#include "ctlwords.h"
#include "decode.h"
#include "runner.h"
#include "valuewords.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <functional>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Ctl::Commands {

namespace {

struct CtlMonitorWords {
    Q_DECLARE_TR_FUNCTIONS(CtlMonitorWords)
};

// The timestamps of the log: the wall time when the program started, moved on by
// a monotonic clock, so they never go back; shown as ISO 8601 local time with
// its offset from UTC, "2027-01-01T19:03:04.512+08:00".
class Clock {
public:
    Clock() : m_start(QDateTime::currentDateTimeUtc()) { m_elapsed.start(); }
    qint64 ms() const { return m_elapsed.elapsed(); }
    QString stamp(qint64 ms) const {
        const QDateTime local = m_start.addMSecs(ms).toLocalTime();
        const int offsetMin = local.offsetFromUtc() / 60;
        const int size = std::abs(offsetMin);
        return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
               QLatin1Char(offsetMin < 0 ? '-' : '+') +
               QStringLiteral("%1:%2")
                   .arg(size / 60, 2, 10, QLatin1Char('0'))
                   .arg(size % 60, 2, 10, QLatin1Char('0'));
    }

private:
    QDateTime m_start;
    QElapsedTimer m_elapsed;
};

// A field of a CSV row, quoted where it holds a comma, a quote or a line break.
QString CsvField(const QString& text) {
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r');
    });
    if (plain)
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// A frame of the monitor's log as a row for a spreadsheet: time, direction,
// bytes, kind, motor (1 to 6, else empty) and values ("name=value" or a status
// reply's points, separated by spaces).
QString CsvRow(const QString& time, const QString& direction, const QByteArray& bytes,
               const DecodedFrame& d) {
    const QString kind = d.whole        ? d.command
                         : d.incomplete ? QStringLiteral("incomplete")
                                        : QStringLiteral("no-frame");
    QStringList values;
    if (d.points)
        values << d.points->shown;
    else
        for (const auto& [name, v] : d.values)
            values << QStringLiteral("%1=%2").arg(name).arg(v);
    if (d.whole && !d.checksumOk)
        values << QStringLiteral("checksum=wrong");
    const QString motor = d.target >= 1 && d.target <= 6 ? QString::number(d.target) : QString();
    QStringList fields;
    for (const QString& field :
         {time, direction, HexOf(bytes), kind, motor, values.join(QLatin1Char(' '))})
        fields << CsvField(field);
    return fields.join(QLatin1Char(','));
}

// One command line of the monitor's input as the frames it sends.
QList<QByteArray> MonitorCommand(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const QString& c = words.at(0);
    auto arg = [&](int i, int low, int high, const QString& caption, int initial) {
        return Value(i < words.size() ? Number(words.at(i), low, high, caption) : initial);
    };
    const QString motor = MotorNumberCaption();
    auto motorArg = [&] {
        const Frames::Int m = arg(1, 1, 6, motor, 1);
        return Frames::Int{m.value, MotorNumberKey()};
    };
    if (c == QLatin1String("run"))
        return {Frames::Run(motorArg()).bytes()};
    if (c == QLatin1String("stop"))
        return {Frames::Stop(motorArg()).bytes()};
    if (c == QLatin1String("stop-all")) {
        const Frames::Int feedback = arg(1, 0, 255, AllFeedbackCaption(), 0);
        return {Frames::StopAll({feedback.value, AllFeedbackKey()}).bytes()};
    }
    if (c == QLatin1String("save"))
        return {Frames::SaveParams().bytes()};
    if (c == QLatin1String("read-input"))
        return {Frames::ReadInput(arg(1, 1, 13, CtlMonitorWords::tr("输入号"), 1)).bytes()};
    if (c == QLatin1String("output"))
        return {Frames::WriteOutput(arg(1, 1, 12, CtlMonitorWords::tr("输出号"), 1),
                                    arg(2, 0, 1, CtlMonitorWords::tr("输出状态"), 0), Value(0))
                    .bytes()};
    if (c == QLatin1String("status"))
        return {Frames::StatusQuery(Frames::StatusTarget::Inputs).bytes(),
                Frames::StatusQuery(Frames::StatusTarget::Outputs).bytes(),
                Frames::StatusQuery(Frames::StatusTarget::Motors).bytes()};
    throw Failure(Failure::Kind::Range,
                  CtlMonitorWords::tr("监视中可发送的命令：run M、stop M、stop-all [F]、save、"
                                      "read-input K、output K 0|1、status；“%1”不是其中之一。")
                      .arg(Quoted(line)));
}

// The lines of standard input, handed on as they come (Unix; elsewhere the
// monitor only listens). At its end, listening goes on.
class CommandInput {
public:
    explicit CommandInput(std::function<void(const QString&)> take) : m_take(std::move(take)) {
#ifdef Q_OS_UNIX
        m_notifier = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this] { readSome(); });
#endif
    }

private:
#ifdef Q_OS_UNIX
    void readSome() {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            m_notifier->setEnabled(false);
            return;
        }
        m_pending.append(chunk, qsizetype(n));
        for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
            m_pending.remove(0, end + 1);
            m_take(line);
        }
        if (m_pending.size() > MaxLineBytes) // no command is this long
            m_pending.clear();
    }
    static constexpr qsizetype MaxLineBytes = 4096;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_pending;
#endif
    std::function<void(const QString&)> m_take;
};

} // namespace

void Monitor(Runner& r) {
    const Options& o = r.options();
    Record& record = r.record();
    ExpectArgs(o, 0, CtlMonitorWords::tr("无（--out FILE）"));
    QFile file;
    QTextStream fileStream;
    QTextStream* log = &r.out();
    QString logName = StandardOutput();
    if (!o.out.isEmpty() && o.out != QLatin1String("-")) {
        file.setFileName(o.out);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            throw OutputStop(FileNamed(o.out), file.errorString());
        fileStream.setDevice(&file);
        log = &fileStream;
        logName = FileNamed(o.out);
    }
    Session& s = r.session();
    s.receiveEveryByte();
    const bool csv = o.parser->isSet(QStringLiteral("csv"));
    if (csv && o.json)
        throw Usage(CtlMonitorWords::tr("--csv 与 --json 只能给一个。"));
    const Clock clock;
    int logged = 0;
    record.logged = 0;
    // A log line that cannot be written ends the monitor (it runs in the
    // session's event loop, which no exception may cross).
    std::optional<Ctl::Stop> failedWrite;
    auto writeLine = [&](const QString& line) {
        if (failedWrite)
            return;
        try {
            WriteLine(*log, line, logName);
        } catch (const Ctl::Stop& stop) {
            failedWrite = stop;
        }
    };
    if (csv && (!file.isOpen() || file.size() == 0))
        writeLine(QStringLiteral("time,direction,bytes,kind,motor,values"));
    auto write = [&](const char* direction, const QByteArray& bytes, bool reply) {
        const qint64 ms = clock.ms();
        for (const QByteArray& piece : SplitFrames(bytes)) {
            record.logged = ++logged;
            const DecodedFrame d = Decode(piece, reply);
            if (o.json) {
                QJsonObject line = ToJson(d);
                line.insert(QStringLiteral("time"), clock.stamp(ms));
                line.insert(QStringLiteral("ms"), ms);
                line.insert(QStringLiteral("dir"), QString::fromLatin1(direction));
                line.insert(QStringLiteral("hex"), HexOf(piece));
                writeLine(Json(line));
            } else if (csv) {
                writeLine(CsvRow(clock.stamp(ms), QString::fromLatin1(direction), piece, d));
            } else {
                writeLine(QStringLiteral("%1 %2 %3  %4")
                              .arg(clock.stamp(ms), QString::fromLatin1(direction), HexOf(piece),
                                   Describe(d)));
            }
        }
    };
    QObject::connect(&s, &Session::sent, &s, [&](const QByteArray& b) { write("tx", b, false); });
    QObject::connect(&s, &Session::received, &s,
                     [&](const QByteArray& b) { write("rx", b, true); });

    // Commands to send, one per line of standard input. A refused command is
    // reported and the monitor goes on; a lost line ends it below.
    const CommandInput input([&](const QString& line) {
        if (Interrupt::Requested())
            return; // nothing is sent once a signal asked to stop
        try {
            for (const QByteArray& frame : MonitorCommand(line)) {
                s.send(frame);
                ++record.sent;
            }
        } catch (const Failure& failure) {
            if (failure.kind() != Failure::Kind::Port)
                r.err() << CtlMonitorWords::tr("stepper-ctl：%1").arg(CtlText(failure)) << Qt::endl;
        }
    });
    r.note(CtlMonitorWords::tr("监视 %1，按 Ctrl+C 结束").arg(s.device()));
    // A signal ends it, the log complete, or a log line that cannot be written.
    s.runUntil([&] { return failedWrite.has_value(); });
    if (!failedWrite)
        s.handOnWaiting(); // a frame cut short at the end, logged as incomplete
    if (failedWrite)
        throw *failedWrite;
    log->flush();
    const int signal = Interrupt::Requested();
    throw Ctl::Stop{Ending::Interrupted,
                    CtlMonitorWords::tr("收到 %1，监视结束：记录了 %2 帧。")
                        .arg(QString::fromLatin1(Interrupt::NameOf(signal)))
                        .arg(logged),
                    {},
                    signal};
}

} // namespace Ctl::Commands

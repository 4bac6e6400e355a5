#include "cli.h"

#include "commandline.h"
#include "ctlframes.h"
#include "ctlwords.h"
#include "decode.h"
#include "download.h"
#include "failure.h"
#include "failurewords.h"
#include "interrupt.h"
#include "numbers.h"
#include "paramfile.h"
#include "portmap.h"
#include "protocol.h"
#include "record.h"
#include "session.h"
#include "valuewords.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTextStream>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Ctl {

namespace {

// A command that cannot go on: how it ends, the message, the system's own
// words when they are the reason, the signal that interrupted it.
struct Stop {
    Ending ending;
    QString message;
    QString reason = {};
    int signal = 0;
};

// Output that cannot be written, naming `where`, with the system's reason.
Stop OutputStop(const QString& where, const QString& reason) {
    return {Ending::Output, QStringLiteral("无法写入%1。").arg(where) + SystemSays(reason), reason};
}

// Hands what the stream holds to the system now; a write that fails (a full
// disk, /dev/full) ends the command with the output ending, naming `where`.
void Flush(QTextStream& stream, const QString& where) {
    stream.flush();
    if (stream.status() != QTextStream::Ok)
        throw OutputStop(where, stream.device() ? stream.device()->errorString() : QString());
}

// Writes a line and hands it to the system at once, as Flush does.
void WriteLine(QTextStream& stream, const QString& line, const QString& where) {
    stream << line << '\n';
    Flush(stream, where);
}

Stop Usage(const QString& message) {
    return {Ending::Usage, message + QStringLiteral("\n用法见 stepper-ctl --help。")};
}

struct Options {
    QString command;
    QStringList args;
    std::optional<int> port;
    QString device;
    bool json = false;
    bool dryRun = false;
    bool force = false;
    int timeoutMs = 1000;
    QString out;
    QCommandLineParser* parser = nullptr;
};

// A number on the command line: a plain whole number in ASCII digits, within
// its range. The console's field folds full-width digits and rounds "1.4" as
// an operator types them; on a command line such a typo must not move a motor.
int Number(const QString& text, int low, int high, const QString& caption) {
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!digits)
        throw Failure(Failure::Kind::Range,
                      QStringLiteral("“%1”的值“%2”不是用 ASCII 数字 0～9 写的整数。")
                          .arg(caption, Quoted(text)));
    return WholeTextToInt16(text, std::int16_t(low), std::int16_t(high), caption);
}

// An option's value as Number reads it, or the console's initial value.
int OptionNumber(const Options& o, const QString& name, int initial, int low, int high,
                 const QString& caption) {
    if (!o.parser->isSet(name))
        return initial;
    return Number(o.parser->value(name), low, high, caption);
}

void ExpectArgs(const Options& o, int count, const QString& shape) {
    if (o.args.size() != count)
        throw Usage(QStringLiteral("子命令 %1 的参数应为：%2。").arg(o.command, shape));
}

QString Json(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The stop a failure stands for, where the command was.
Stop StopOf(const Failure& failure, Phase phase) {
    return {EndingOf(failure, phase), CtlText(failure), failure.facts().system};
}

// The report of a command that ended short: the message and the record on
// standard error and, with --json, the error object on standard output.
Interrupt::LastWords ReportOf(const Stop& stop, const Record& record, bool json) {
    const QString head = QStringLiteral("stepper-ctl：");
    QString err = head + stop.message + QLatin1Char('\n');
    const QString where = RecordText(record);
    if (!where.isEmpty())
        err += head + where + QLatin1Char('\n');
    QString out;
    if (json)
        out = Json(ErrorJson(stop.ending, ExitStatus(stop.ending, stop.signal), stop.message,
                             stop.reason, record)) +
              QLatin1Char('\n');
    return {err.toUtf8(), out.toUtf8()};
}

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

// A screen's periodic timer, as a chain sees it: started with the chain, its
// first tick one period on; a frame leaves at the first tick after the reply
// before it, and never less than a period after the frame before it. The ticks
// are read from the monotonic clock, so none comes early.
class Ticks {
public:
    Ticks(const QElapsedTimer& clock, int periodMs)
        : m_clock(clock), m_periodNs(qint64(periodMs) * 1000000), m_startNs(clock.nsecsElapsed()) {}
    // The time of the next tick, now that the reply has come; `lastSentNs` is
    // when the frame before left, on the same clock.
    QDeadlineTimer next(std::optional<qint64> lastSentNs) const {
        const qint64 now = m_clock.nsecsElapsed();
        qint64 at = m_startNs + ((now - m_startNs) / m_periodNs + 1) * m_periodNs;
        if (lastSentNs)
            at = std::max(at, *lastSentNs + m_periodNs);
        QDeadlineTimer deadline(Qt::PreciseTimer);
        deadline.setPreciseRemainingTime(0, at - now, Qt::PreciseTimer);
        return deadline;
    }

private:
    const QElapsedTimer& m_clock;
    qint64 m_periodNs;
    qint64 m_startNs;
};

// The console's pause between homing's set-up frame and its start frame.
constexpr int HomePauseMs = 100;

class Runner {
public:
    Runner(const Options& o, QTextStream& out, QTextStream& err, bool progress,
           const PortMap& ports, Record& record)
        : m_o(o), m_out(out), m_err(err), m_progress(progress), m_ports(ports), m_record(record) {
        m_clock.start();
    }

    void run();
    // Ends the command when a signal asked it to stop, saying what went out.
    void stopIfRequested() const;

private:
    void ports();
    void writeTemplate();
    void download();
    void single();
    void inputs();
    void readOneInput();
    // One read of input k: true where the I/O test screen shows "ON".
    bool readInput(int k);
    void output();
    void status();
    void monitor();

    Session& session();
    // The frame `what` is now the one in hand, not yet sent.
    void hold(const QByteArray& frame, const QString& what);
    // Sends the frame and waits for its reply: a reply whose byte 3 names the
    // frame's addressee, as the console takes it.
    QByteArray exchange(const QByteArray& frame, const QString& what);
    // Waits for the chain's next tick.
    void awaitTick(const Ticks& ticks);
    // A line of the results, on standard output.
    void put(const QString& line) { WriteLine(m_out, line, QStringLiteral("标准输出")); }
    void note(const QString& line) {
        if (m_progress)
            m_err << line << Qt::endl;
    }
    // A frame sent and its reply: a line of text at once, or an entry of the
    // JSON result that printExchanges prints.
    void printExchange(const QString& what, const QByteArray& frame, const QByteArray& reply);
    void printExchanges(QJsonObject more = {});

    const Options& m_o;
    QTextStream& m_out;
    QTextStream& m_err;
    bool m_progress;
    const PortMap& m_ports;
    // What the command has done, for the report if it ends short.
    Record& m_record;
    std::unique_ptr<Session> m_session;
    // The first replies that did not fit, for the message if none does.
    static constexpr int MaxUnmatchedShown = 5;
    QList<QByteArray> m_unmatched;
    QJsonArray m_exchanges;
    // When the last frame left, on m_clock.
    QElapsedTimer m_clock;
    std::optional<qint64> m_lastSentNs;
};

// The message of a stop a signal asked for, `sent` frames having gone out.
QString InterruptedText(int signal, int sent) {
    const QString name = QString::fromLatin1(Interrupt::NameOf(signal));
    return sent == 0 ? QStringLiteral("收到 %1，已停止，未发送任何帧。").arg(name)
                     : QStringLiteral("收到 %1，已停止，其后未再发送。").arg(name);
}

void Runner::stopIfRequested() const {
    const int signal = Interrupt::Requested();
    if (signal == 0)
        return;
    throw Stop{Ending::Interrupted, InterruptedText(signal, m_record.sent), {}, signal};
}

void Runner::awaitTick(const Ticks& ticks) {
    session().pauseUntil(ticks.next(m_lastSentNs));
    stopIfRequested();
}

Session& Runner::session() {
    if (m_session)
        return *m_session;
    if (!m_o.port && m_o.device.isEmpty())
        throw Usage(QStringLiteral("子命令 %1 需要串口：-p N（串口号，见 stepper-ctl ports）或 "
                                   "--device PATH。")
                        .arg(m_o.command));
    m_session = std::make_unique<Session>(m_ports);
    m_record.phase = Phase::Opening;
    if (m_o.port)
        m_session->openPort(*m_o.port);
    else
        m_session->openDevice(m_o.device);
    m_record.phase = Phase::Line;
    note(QStringLiteral("已打开 %1").arg(m_session->device()));
    return *m_session;
}

void Runner::hold(const QByteArray& frame, const QString& what) {
    const DecodedFrame decoded = Decode(frame, false);
    const bool motor = decoded.target >= 1 && decoded.target <= 6;
    m_record.step = Step{decoded.command, what, motor ? decoded.target : 0, frame, false};
}

QByteArray Runner::exchange(const QByteArray& frame, const QString& what) {
    Session& s = session();
    const int target = quint8(frame.at(Protocol::Pos::Target));
    m_unmatched.clear();
    hold(frame, what);
    stopIfRequested();
    s.send(frame);
    m_lastSentNs = m_clock.nsecsElapsed();
    m_record.step->sent = true;
    ++m_record.sent;
    const auto reply = s.awaitReply(
        [&](const QByteArray& bytes) {
            if (bytes.size() > Protocol::Pos::Target &&
                quint8(bytes.at(Protocol::Pos::Target)) == target)
                return true;
            if (m_unmatched.size() < MaxUnmatchedShown)
                m_unmatched.append(bytes);
            return false;
        },
        m_o.timeoutMs);
    stopIfRequested();
    if (reply)
        return *reply;
    QString message = QStringLiteral("%1（%2）发出后 %3 ms 内控制器没有应答")
                          .arg(what, HexOf(frame))
                          .arg(m_o.timeoutMs);
    const Ending ending = m_unmatched.isEmpty() ? Ending::NoReply : Ending::BadReply;
    if (!m_unmatched.isEmpty()) {
        QStringList seen;
        for (const QByteArray& b : m_unmatched)
            seen << HexOf(b);
        message += QStringLiteral("；收到的应答不对（第 4 字节应为 %1）：%2")
                       .arg(target, 2, 16, QLatin1Char('0'))
                       .arg(seen.join(QStringLiteral("、")));
    }
    throw Stop{ending, message + QStringLiteral("。请检查控制器电源、连线和端口号。")};
}

// A frame as the JSON output names it: its command, the motor it addresses
// (null for none) and its bytes.
QJsonObject FrameJson(const QByteArray& frame) {
    const DecodedFrame d = Decode(frame, false);
    return {{QStringLiteral("command"), d.command},
            {QStringLiteral("motor"),
             d.target >= 1 && d.target <= 6 ? QJsonValue(d.target) : QJsonValue()},
            {QStringLiteral("hex"), HexOf(frame)}};
}

void Runner::printExchange(const QString& what, const QByteArray& frame, const QByteArray& reply) {
    if (m_o.json) {
        QJsonObject o = FrameJson(frame);
        o.insert(QStringLiteral("reply"), HexOf(reply));
        m_exchanges.append(o);
    } else {
        put(QStringLiteral("%1：发送 %2，应答 %3").arg(what, HexOf(frame), HexOf(reply)));
    }
}

void Runner::printExchanges(QJsonObject more) {
    if (!m_o.json)
        return;
    more.insert(QStringLiteral("frames"), m_exchanges);
    put(Json(more));
}

void Runner::run() {
    const QString& c = m_o.command;
    if (c == QLatin1String("ports"))
        return ports();
    if (c == QLatin1String("template"))
        return writeTemplate();
    if (c == QLatin1String("download"))
        return download();
    if (c == QLatin1String("inputs"))
        return inputs();
    if (c == QLatin1String("read-input"))
        return readOneInput();
    if (c == QLatin1String("output"))
        return output();
    if (c == QLatin1String("status"))
        return status();
    if (c == QLatin1String("monitor"))
        return monitor();
    static const QStringList singles{QStringLiteral("run"),      QStringLiteral("stop"),
                                     QStringLiteral("home"),     QStringLiteral("run-all"),
                                     QStringLiteral("stop-all"), QStringLiteral("stop-mode"),
                                     QStringLiteral("feedback"), QStringLiteral("save")};
    if (singles.contains(c))
        return single();
    throw Usage(QStringLiteral("未知子命令“%1”。").arg(Quoted(c)));
}

void Runner::ports() {
    ExpectArgs(m_o, 0, QStringLiteral("无"));
    if (m_o.json) {
        const QList<PortEntry> list = ListPorts(m_ports);
        QJsonArray array;
        for (const PortEntry& p : list) {
            QJsonObject o;
            o.insert(QStringLiteral("number"), p.number);
            o.insert(QStringLiteral("device"), p.device);
            o.insert(QStringLiteral("description"), p.description);
            o.insert(QStringLiteral("manufacturer"), p.manufacturer);
            o.insert(QStringLiteral("serial_number"), p.serialNumber);
            o.insert(QStringLiteral("latency_timer_ms"),
                     p.latencyTimerMs ? QJsonValue(*p.latencyTimerMs) : QJsonValue());
            array.append(o);
        }
        put(Json({{QStringLiteral("ports"), array}}));
        return;
    }
    put(DescribePorts(m_ports));
}

void Runner::writeTemplate() {
    ExpectArgs(m_o, 1, QStringLiteral("FILE"));
    const QString path = m_o.args.at(0);
    const QByteArray text = ParameterFile::Template();
    if (path == QLatin1String("-")) {
        put(QString::fromUtf8(text.chopped(text.endsWith('\n') ? 1 : 0)));
        return;
    }
    if (QFileInfo::exists(path) && !m_o.force)
        throw Usage(QStringLiteral("文件 %1 已存在，未覆盖。要覆盖请加 --force。").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() ||
        !file.flush())
        throw OutputStop(QStringLiteral("文件 %1").arg(path), file.errorString());
    note(QStringLiteral("已写入 %1").arg(path));
}

// The parameter set at `path`; "-" is standard input, whose read a signal
// ends at once with the last words given.
ParameterSet LoadSet(const QString& path, Interrupt::LastWords interrupted,
                     Interrupt::LastWords terminated) {
    if (path != QLatin1String("-"))
        return ParameterFile::Load(path);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw Failure(Failure::Kind::Range,
                      QStringLiteral("无法读取标准输入：%1。").arg(in.errorString()));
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
    return ParameterFile::Parse(bytes, QStringLiteral("标准输入"));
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
            throw Usage(QStringLiteral("--only 所列的“%1”不是下载的组；可用的组：%2。")
                            .arg(Quoted(name), names.join(QStringLiteral("、"))));
        chains << int(index) + 1;
    }
    return chains;
}

void Runner::download() {
    ExpectArgs(m_o, 1, QStringLiteral("FILE"));
    const QList<int> chains = ChainsNamed(m_o);
    m_record.phase = Phase::File;
    auto lastWords = [this](int signal) {
        return ReportOf({Ending::Interrupted, InterruptedText(signal, 0), {}, signal}, m_record,
                        m_o.json);
    };
    const ParameterSet set = LoadSet(m_o.args.at(0), lastWords(SIGINT), lastWords(SIGTERM));
    QList<PlannedFrame> plan = DownloadPlan(set);
    plan.removeIf([&chains](const PlannedFrame& f) { return !chains.contains(f.chain); });
    auto frameJson = [](const PlannedFrame& f) {
        QJsonObject o = FrameJson(f.bytes);
        o.insert(QStringLiteral("chain"), f.chain);
        o.insert(QStringLiteral("period_ms"), f.periodMs);
        return o;
    };
    auto frameLine = [](const PlannedFrame& f) {
        return QStringLiteral("电机 %1 %2：%3").arg(f.motor).arg(f.caption, HexOf(f.bytes));
    };
    if (m_o.dryRun) {
        if (m_o.json) {
            QJsonArray frames;
            for (const PlannedFrame& f : plan)
                frames.append(frameJson(f));
            const bool about = !set.name.isEmpty() || !set.notes.isEmpty();
            put(Json(
                {{QStringLiteral("dry_run"), true},
                 {QStringLiteral("about"), about ? QJsonObject{{QStringLiteral("name"), set.name},
                                                               {QStringLiteral("notes"), set.notes}}
                                                 : QJsonValue()},
                 {QStringLiteral("frames"), frames}}));
            return;
        }
        // What the set is for, as comments; characters that could move or hide
        // the text (controls, bidirectional marks) shown by their code.
        if (!set.name.isEmpty())
            put(QStringLiteral("# 名称：%1").arg(Failure::escaped(set.name)));
        QString shownNotes = set.notes;
        shownNotes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        while (shownNotes.endsWith(QLatin1Char('\n')))
            shownNotes.chop(1);
        const QStringList notes = shownNotes.split(QLatin1Char('\n'));
        for (qsizetype i = 0; !shownNotes.isEmpty() && i < notes.size(); ++i)
            put((i == 0 ? QStringLiteral("# 说明：") : QStringLiteral("#       ")) +
                Failure::escaped(notes.at(i)));
        int chain = 0;
        for (const PlannedFrame& f : plan) {
            if (f.chain != chain) {
                chain = f.chain;
                put(QStringLiteral("# 第 %1 组，每 %2 ms 一拍，每帧等待应答")
                        .arg(chain)
                        .arg(f.periodMs));
            }
            put(frameLine(f));
        }
        return;
    }

    m_record.download = true;
    m_record.planned = int(plan.size());
    session();
    std::optional<Ticks> ticks;
    int chain = 0;
    QJsonArray done;
    for (auto f = plan.cbegin(); f != plan.cend(); ++f) {
        if (f->chain != chain) { // a chain's timer starts afresh
            chain = f->chain;
            ticks.emplace(m_clock, f->periodMs);
        }
        const QString what = QStringLiteral("电机 %1 的%2帧").arg(f->motor).arg(f->caption);
        hold(f->bytes, what);
        awaitTick(*ticks);
        const QByteArray reply = exchange(f->bytes, what);
        note(QStringLiteral("%1 已应答").arg(frameLine(*f)));
        QJsonObject o = frameJson(*f);
        o.insert(QStringLiteral("reply"), HexOf(reply));
        done.append(o);
        // The motor's set is complete once no frame of it is left in the plan.
        if (std::none_of(f + 1, plan.cend(), [motor = f->motor](const PlannedFrame& later) {
                return later.motor == motor;
            }))
            m_record.motorsDone.append(f->motor);
    }
    QJsonArray motorsDone;
    for (const int motor : m_record.motorsDone)
        motorsDone.append(motor);
    if (m_o.json)
        put(Json({{QStringLiteral("downloaded"), true},
                  {QStringLiteral("motors_done"), motorsDone},
                  {QStringLiteral("frames"), done}}));
    else
        put(QStringLiteral("已下载 %1 帧，每帧均已应答。").arg(plan.size()));
}

void Runner::single() {
    const QString& c = m_o.command;
    const QString motorCaption = QStringLiteral("电机号");
    auto motorArg = [&] {
        ExpectArgs(m_o, 1, QStringLiteral("M（电机号 1～6）"));
        return Number(m_o.args.at(0), 1, 6, motorCaption);
    };
    QList<QPair<QString, QByteArray>> frames;
    if (c == QLatin1String("run")) {
        const int m = motorArg();
        frames.append({QStringLiteral("运行 电机 %1").arg(m), CtlFrames::run(m)});
    } else if (c == QLatin1String("stop")) {
        const int m = motorArg();
        frames.append({QStringLiteral("停止 电机 %1").arg(m), CtlFrames::stop(m)});
    } else if (c == QLatin1String("home")) {
        const int m = motorArg();
        const int signal =
            OptionNumber(m_o, QStringLiteral("signal"), 0, 0, 255, QStringLiteral("回零信号"));
        const int direction = OptionNumber(m_o, QStringLiteral("home-direction"), 0, 0, 255,
                                           QStringLiteral("回零方向"));
        const int speed = OptionNumber(m_o, QStringLiteral("home-speed"), 0, 0, 32767,
                                       QStringLiteral("回零速度"));
        // Both frames are built before the first leaves: a bad value sends nothing.
        const QByteArray setup = CtlFrames::homeSetup(m, direction, speed);
        const QByteArray start = CtlFrames::homeStart(m, signal);
        m_record.planned = 2;
        const QByteArray reply = exchange(setup, QStringLiteral("回零设置 电机 %1").arg(m));
        // The pause runs from the reply, so it is a floor whatever the reply's
        // speed: the controller has the set-up frame before its reply leaves.
        const QDeadlineTimer pauseEnd(HomePauseMs, Qt::PreciseTimer);
        printExchange(QStringLiteral("回零设置 电机 %1").arg(m), setup, reply);
        session().pauseUntil(pauseEnd);
        frames.append({QStringLiteral("开始回零 电机 %1").arg(m), start});
    } else if (c == QLatin1String("run-all")) {
        ExpectArgs(m_o, 0, QStringLiteral("无（--select、--feedback）"));
        const int select =
            OptionNumber(m_o, QStringLiteral("select"), 0, 0, 255, QStringLiteral("3或5电机选择"));
        const int feedback = OptionNumber(m_o, QStringLiteral("feedback"), 0, 0, 255,
                                          QStringLiteral("全部控制指令时，急停/到位反馈命令"));
        frames.append({QStringLiteral("全部运行"), CtlFrames::runAll(select, feedback)});
    } else if (c == QLatin1String("stop-all")) {
        ExpectArgs(m_o, 0, QStringLiteral("无（--feedback）"));
        const int feedback = OptionNumber(m_o, QStringLiteral("feedback"), 0, 0, 255,
                                          QStringLiteral("全部控制指令时，急停/到位反馈命令"));
        frames.append({QStringLiteral("全部停止"), CtlFrames::stopAll(feedback)});
    } else if (c == QLatin1String("stop-mode")) {
        ExpectArgs(m_o, 0, QStringLiteral("无（--motor、--mode）"));
        const int m = OptionNumber(m_o, QStringLiteral("motor"), 1, 0, 255, motorCaption);
        const int mode =
            OptionNumber(m_o, QStringLiteral("mode"), 0, 0, 255, QStringLiteral("停止模式"));
        frames.append({QStringLiteral("停止模式 电机 %1").arg(m), CtlFrames::stopMode(m, mode)});
    } else if (c == QLatin1String("feedback")) {
        ExpectArgs(m_o, 0, QStringLiteral("无（--motor、--value）"));
        const int m = OptionNumber(m_o, QStringLiteral("motor"), 1, 0, 255, motorCaption);
        const int value = OptionNumber(m_o, QStringLiteral("value"), 0, 0, 255,
                                       QStringLiteral("急停/到位反馈命令"));
        frames.append(
            {QStringLiteral("急停/到位反馈 电机 %1").arg(m), CtlFrames::feedback(m, value)});
    } else if (c == QLatin1String("save")) {
        ExpectArgs(m_o, 0, QStringLiteral("无"));
        frames.append({QStringLiteral("参数保存"), CtlFrames::save()});
    }
    if (c != QLatin1String("home")) // homing's set-up frame has gone already
        m_record.planned = int(frames.size());
    for (const auto& [what, frame] : frames)
        printExchange(what, frame, exchange(frame, what));
    printExchanges();
}

bool Runner::readInput(int k) {
    const QString what = QStringLiteral("读输入 %1").arg(k);
    const QByteArray reply = exchange(CtlFrames::readInput(k), what);
    // Byte 6 of the reply: 1 the input is active ("ON" on the I/O test screen),
    // 0 inactive ("OF"). The screen leaves its box as it was for any other value;
    // a single read has nothing to leave, and says the reply is wrong.
    const int state = reply.size() > 6 ? quint8(reply.at(6)) : -1;
    if (state != 0 && state != 1)
        throw Stop{
            Ending::BadReply,
            QStringLiteral("%1 的应答不对：%2（第 7 字节应为 0 或 1）。").arg(what, HexOf(reply))};
    return state == 1;
}

// "ON" or "OF", as the screens show a point.
QString OnOrOf(bool on) {
    return on ? QStringLiteral("ON") : QStringLiteral("OF");
}

void Runner::inputs() {
    ExpectArgs(m_o, 0, QStringLiteral("无"));
    constexpr int Inputs = 13;
    constexpr int TickMs = 80; // the I/O test screen's scan period
    m_record.planned = Inputs;
    session();
    const Ticks ticks(m_clock, TickMs);
    QJsonArray points;
    QStringList shown;
    int word = 0; // the reads as the input status word lays them out: input k bit k - 1
    for (int k = 1; k <= Inputs; ++k) {
        awaitTick(ticks);
        const bool on = readInput(k);
        word |= int(on) << (k - 1);
        shown << QStringLiteral("%1:%2").arg(k).arg(OnOrOf(on));
        points.append(PointJson(k, on, int(on)));
        note(QStringLiteral("输入 %1：%2").arg(k).arg(OnOrOf(on)));
    }
    if (m_o.json)
        put(Json({{QStringLiteral("inputs"), QJsonObject{{QStringLiteral("word"), word},
                                                         {QStringLiteral("points"), points}}}}));
    else
        put(shown.join(QLatin1Char(' ')));
}

void Runner::readOneInput() {
    ExpectArgs(m_o, 1, QStringLiteral("K（输入号 1～13）"));
    const int k = Number(m_o.args.at(0), 1, 13, QStringLiteral("输入号"));
    m_record.planned = 1;
    const bool on = readInput(k);
    if (m_o.json)
        put(Json({{QStringLiteral("input"), PointJson(k, on, int(on))}}));
    else
        put(QStringLiteral("%1:%2").arg(k).arg(OnOrOf(on)));
}

void Runner::output() {
    ExpectArgs(m_o, 2, QStringLiteral("K 0|1（输出 1～12，状态 0 为 OF、1 为 ON）"));
    const int k = Number(m_o.args.at(0), 1, 12, QStringLiteral("输出号"));
    const int state = Number(m_o.args.at(1), 0, 1, QStringLiteral("输出状态"));
    const QByteArray frame = CtlFrames::writeOutput(k, state);
    m_record.planned = 1;
    const QString what = QStringLiteral("输出 %1 设为 %2").arg(k).arg(OnOrOf(state == 1));
    printExchange(what, frame, exchange(frame, what));
    printExchanges({{QStringLiteral("output"), PointJson(k, state == 1, state)}});
}

void Runner::status() {
    ExpectArgs(m_o, 0, QStringLiteral("无"));
    using CtlFrames::Status;
    struct Query {
        Status which;
        const char* key;
        const char* caption;
    };
    const Query queries[] = {{Status::Inputs, "inputs", "输入"},
                             {Status::Outputs, "outputs", "输出"},
                             {Status::Motors, "motors", "电机"}};
    QJsonObject result;
    m_record.planned = int(std::size(queries));
    for (const Query& q : queries) {
        const QByteArray frame = CtlFrames::statusQuery(q.which);
        const QString what = QStringLiteral("读%1状态").arg(QString::fromUtf8(q.caption));
        const QByteArray reply = exchange(frame, what);
        const std::optional<StatusPoints> points = DecodeStatus(reply);
        if (!points)
            throw Stop{Ending::BadReply,
                       QStringLiteral("%1 的应答不对：%2。").arg(what, HexOf(reply))};
        QJsonObject row = points->json;
        row.insert(QStringLiteral("reply"), HexOf(reply));
        result.insert(QString::fromLatin1(q.key), row);
        if (!m_o.json)
            put(QStringLiteral("%1：%2").arg(QString::fromUtf8(q.caption), points->shown));
    }
    if (m_o.json)
        put(Json(result));
}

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
        return i < words.size() ? Number(words.at(i), low, high, caption) : initial;
    };
    const QString motor = QStringLiteral("电机号");
    if (c == QLatin1String("run"))
        return {CtlFrames::run(arg(1, 1, 6, motor, 1))};
    if (c == QLatin1String("stop"))
        return {CtlFrames::stop(arg(1, 1, 6, motor, 1))};
    if (c == QLatin1String("stop-all"))
        return {CtlFrames::stopAll(
            arg(1, 0, 255, QStringLiteral("全部控制指令时，急停/到位反馈命令"), 0))};
    if (c == QLatin1String("save"))
        return {CtlFrames::save()};
    if (c == QLatin1String("read-input"))
        return {CtlFrames::readInput(arg(1, 1, 13, QStringLiteral("输入号"), 1))};
    if (c == QLatin1String("output"))
        return {CtlFrames::writeOutput(arg(1, 1, 12, QStringLiteral("输出号"), 1),
                                       arg(2, 0, 1, QStringLiteral("输出状态"), 0))};
    if (c == QLatin1String("status"))
        return {CtlFrames::statusQuery(CtlFrames::Status::Inputs),
                CtlFrames::statusQuery(CtlFrames::Status::Outputs),
                CtlFrames::statusQuery(CtlFrames::Status::Motors)};
    throw Failure(Failure::Kind::Range,
                  QStringLiteral("监视中可发送的命令：run M、stop M、stop-all [F]、save、"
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

void Runner::monitor() {
    ExpectArgs(m_o, 0, QStringLiteral("无（--out FILE）"));
    QFile file;
    QTextStream fileStream;
    QTextStream* log = &m_out;
    QString logName = QStringLiteral("标准输出");
    if (!m_o.out.isEmpty() && m_o.out != QLatin1String("-")) {
        file.setFileName(m_o.out);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            throw OutputStop(QStringLiteral("文件 %1").arg(m_o.out), file.errorString());
        fileStream.setDevice(&file);
        log = &fileStream;
        logName = QStringLiteral("文件 %1").arg(m_o.out);
    }
    Session& s = session();
    s.receiveEveryByte();
    const bool csv = m_o.parser->isSet(QStringLiteral("csv"));
    if (csv && m_o.json)
        throw Usage(QStringLiteral("--csv 与 --json 只能给一个。"));
    const Clock clock;
    int logged = 0;
    m_record.logged = 0;
    // A log line that cannot be written ends the monitor (it runs in the
    // session's event loop, which no exception may cross).
    std::optional<Stop> failedWrite;
    auto writeLine = [&](const QString& line) {
        if (failedWrite)
            return;
        try {
            WriteLine(*log, line, logName);
        } catch (const Stop& stop) {
            failedWrite = stop;
        }
    };
    if (csv && (!file.isOpen() || file.size() == 0))
        writeLine(QStringLiteral("time,direction,bytes,kind,motor,values"));
    auto write = [&](const char* direction, const QByteArray& bytes, bool reply) {
        const qint64 ms = clock.ms();
        for (const QByteArray& piece : SplitFrames(bytes)) {
            m_record.logged = ++logged;
            const DecodedFrame d = Decode(piece, reply);
            if (m_o.json) {
                QJsonObject o = ToJson(d);
                o.insert(QStringLiteral("time"), clock.stamp(ms));
                o.insert(QStringLiteral("ms"), ms);
                o.insert(QStringLiteral("dir"), QString::fromLatin1(direction));
                o.insert(QStringLiteral("hex"), HexOf(piece));
                writeLine(Json(o));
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
                ++m_record.sent;
            }
        } catch (const Failure& failure) {
            if (failure.kind() != Failure::Kind::Port)
                m_err << QStringLiteral("stepper-ctl：") << CtlText(failure) << Qt::endl;
        }
    });
    note(QStringLiteral("监视 %1，按 Ctrl+C 结束").arg(s.device()));
    // A signal ends it, the log complete, or a log line that cannot be written.
    s.runUntil([&] { return failedWrite.has_value(); });
    if (!failedWrite)
        s.handOnWaiting(); // a frame cut short at the end, logged as incomplete
    if (failedWrite)
        throw *failedWrite;
    log->flush();
    const int signal = Interrupt::Requested();
    throw Stop{Ending::Interrupted,
               QStringLiteral("收到 %1，监视结束：记录了 %2 帧。")
                   .arg(QString::fromLatin1(Interrupt::NameOf(signal)))
                   .arg(logged),
               {},
               signal};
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
        parser.addOption(QCommandLineOption(names, spec.help, spec.valueName));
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
                    ? QStringLiteral("命令行有误（%1）。").arg(parser.errorText())
                    : QStringLiteral("未知选项“%1”。").arg(unknown.join(QStringLiteral("”“"))));
        }
        QStringList positional = parser.positionalArguments();
        const CommandLine::Command* command =
            positional.isEmpty() ? nullptr : CommandLine::Find(positional.first());
        if (!positional.isEmpty() && !command)
            throw Usage(QStringLiteral("未知子命令“%1”。").arg(Quoted(positional.first())));
        if (parser.isSet(QStringLiteral("help")) ||
            (command && command->name == QLatin1String("help"))) {
            // "help download" and "download --help" show the same.
            const bool helpCommand = command && command->name == QLatin1String("help");
            if (helpCommand && positional.size() > 2)
                throw Usage(QStringLiteral("help 只接受一个子命令名。"));
            const CommandLine::Command* about = helpCommand && positional.size() == 2
                                                    ? CommandLine::Find(positional.at(1))
                                                    : (helpCommand ? nullptr : command);
            if (helpCommand && positional.size() == 2 && !about)
                throw Usage(QStringLiteral("未知子命令“%1”。").arg(Quoted(positional.at(1))));
            const QString help = about ? CommandLine::Help(*about) : CommandLine::Help();
            WriteLine(out, help.chopped(1), QStringLiteral("标准输出"));
            return Done;
        }
        if (parser.isSet(QStringLiteral("version"))) {
            WriteLine(out, QStringLiteral("stepper-ctl %1").arg(QStringLiteral(PANEL_VERSION)),
                      QStringLiteral("标准输出"));
            return Done;
        }
        if (!command)
            throw Usage(QStringLiteral("缺少子命令。"));
        // An option that does not apply to the subcommand is a mistake, not a
        // thing to pass over silently.
        for (const QString& name : parser.optionNames()) {
            const CommandLine::Option* spec = nullptr;
            for (const CommandLine::Option& o : CommandLine::Options())
                if (o.name == name || o.shortName == name)
                    spec = &o;
            if (spec && !CommandLine::IsGeneral(spec->name) &&
                !command->options.contains(spec->name))
                throw Usage(QStringLiteral("子命令 %1 不接受选项 --%2（见 stepper-ctl help %1）。")
                                .arg(command->name, spec->name));
        }
        Options o;
        o.parser = &parser;
        o.command = positional.takeFirst();
        o.args = positional;
        if (parser.isSet(QStringLiteral("port")) && parser.isSet(QStringLiteral("device")))
            throw Usage(QStringLiteral("-p 与 --device 只能给一个。"));
        if (parser.isSet(QStringLiteral("port")))
            o.port = Number(parser.value(QStringLiteral("port")), 1, 32767,
                            QStringLiteral("本站串口号"));
        o.device = parser.value(QStringLiteral("device"));
        o.json = parser.isSet(QStringLiteral("json"));
        o.dryRun = parser.isSet(QStringLiteral("dry-run"));
        o.force = parser.isSet(QStringLiteral("force"));
        o.out = parser.value(QStringLiteral("out"));
        if (parser.isSet(QStringLiteral("timeout")))
            o.timeoutMs = Number(parser.value(QStringLiteral("timeout")), 1, 32767,
                                 QStringLiteral("应答等待时间（毫秒）"));
        Runner runner(o, out, err, progress, ports, record);
        runner.run();
        Flush(out, QStringLiteral("标准输出"));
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

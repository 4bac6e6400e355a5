#include "runner.h"

#include "ctlwords.h"
#include "decode.h"
#include "numbers.h"
#include "portmap.h"
#include "protocol.h"
#include "systemwords.h"
#include "valuewords.h"

#include <QCommandLineParser>
#include <QIODevice>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>

namespace Ctl {

namespace {

struct CtlRunnerWords {
    Q_DECLARE_TR_FUNCTIONS(CtlRunnerWords)
};

} // namespace

Stop OutputStop(const QString& where, const QString& reason) {
    return {Ending::Output, CtlRunnerWords::tr("无法写入%1。%2").arg(where, SystemReason(reason)),
            reason};
}

void Flush(QTextStream& stream, const QString& where) {
    stream.flush();
    if (stream.status() != QTextStream::Ok)
        throw OutputStop(where, stream.device() ? stream.device()->errorString() : QString());
}

void WriteLine(QTextStream& stream, const QString& line, const QString& where) {
    stream << line << '\n';
    Flush(stream, where);
}

Stop Usage(const QString& message) {
    return {Ending::Usage, CtlRunnerWords::tr("%1\n用法见 stepper-ctl --help。").arg(message)};
}

QString StandardOutput() {
    return CtlRunnerWords::tr("标准输出");
}

QString FileNamed(const QString& path) {
    return CtlRunnerWords::tr("文件 %1").arg(path);
}

int Number(const QString& text, int low, int high, const QString& caption) {
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!digits)
        throw Failure(Failure::Kind::Range,
                      CtlRunnerWords::tr("“%1”的值“%2”不是用 ASCII 数字 0～9 写的整数。")
                          .arg(caption, Quoted(text)));
    return WholeTextToInt16(text, std::int16_t(low), std::int16_t(high), caption);
}

int OptionNumber(const Options& o, const QString& name, int initial, int low, int high,
                 const QString& caption) {
    if (!o.parser->isSet(name))
        return initial;
    return Number(o.parser->value(name), low, high, caption);
}

void ExpectArgs(const Options& o, int count, const QString& shape) {
    if (o.args.size() != count)
        throw Usage(CtlRunnerWords::tr("子命令 %1 的参数应为：%2。").arg(o.command, shape));
}

QString NoArguments() {
    return CtlRunnerWords::tr("无");
}

QString MotorNumberCaption() {
    return CtlRunnerWords::tr("电机号");
}

int MotorArgument(const Options& o) {
    ExpectArgs(o, 1, CtlRunnerWords::tr("M（电机号 1～6）"));
    return Number(o.args.at(0), 1, 6, MotorNumberCaption());
}

QString AllFeedbackCaption() {
    return CtlRunnerWords::tr("全部控制指令时，急停/到位反馈命令");
}

QString MotorNumberKey() {
    return QStringLiteral("motor_number");
}

QString AllFeedbackKey() {
    return QStringLiteral("all_feedback");
}

QString Json(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject FrameJson(const QByteArray& frame) {
    const DecodedFrame d = Decode(frame, false);
    return {{QStringLiteral("command"), d.command},
            {QStringLiteral("motor"),
             d.target >= 1 && d.target <= 6 ? QJsonValue(d.target) : QJsonValue()},
            {QStringLiteral("hex"), HexOf(frame)}};
}

QString OnOrOf(bool on) {
    return on ? QStringLiteral("ON") : QStringLiteral("OF");
}

QString InterruptedText(int signal, int sent) {
    const QString name = QString::fromLatin1(Interrupt::NameOf(signal));
    return sent == 0 ? CtlRunnerWords::tr("收到 %1，已停止，未发送任何帧。").arg(name)
                     : CtlRunnerWords::tr("收到 %1，已停止，其后未再发送。").arg(name);
}

Interrupt::LastWords ReportOf(const Stop& stop, const Record& record, bool json) {
    QString err = CtlRunnerWords::tr("stepper-ctl：%1").arg(stop.message) + QLatin1Char('\n');
    const QString where = RecordText(record);
    if (!where.isEmpty())
        err += CtlRunnerWords::tr("stepper-ctl：%1").arg(where) + QLatin1Char('\n');
    QString out;
    if (json)
        out = Json(ErrorJson(stop.ending, ExitStatus(stop.ending, stop.signal), stop.message,
                             stop.reason, record)) +
              QLatin1Char('\n');
    return {err.toUtf8(), out.toUtf8()};
}

Ticks::Ticks(const QElapsedTimer& clock, int periodMs)
    : m_clock(clock), m_periodNs(qint64(periodMs) * 1000000), m_startNs(clock.nsecsElapsed()) {}

QDeadlineTimer Ticks::next(std::optional<qint64> lastSentNs) const {
    const qint64 now = m_clock.nsecsElapsed();
    qint64 at = m_startNs + ((now - m_startNs) / m_periodNs + 1) * m_periodNs;
    if (lastSentNs)
        at = std::max(at, *lastSentNs + m_periodNs);
    QDeadlineTimer deadline(Qt::PreciseTimer);
    deadline.setPreciseRemainingTime(0, at - now, Qt::PreciseTimer);
    return deadline;
}

Runner::Runner(const Options& o, QTextStream& out, QTextStream& err, bool progress,
               const PortMap& ports, Record& record)
    : m_o(o), m_out(out), m_err(err), m_progress(progress), m_ports(ports), m_record(record) {
    m_clock.start();
}

Runner::~Runner() = default;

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

void Runner::put(const QString& line) {
    WriteLine(m_out, line, StandardOutput());
}

void Runner::note(const QString& line) {
    if (m_progress)
        m_err << line << Qt::endl;
}

Session& Runner::session() {
    if (m_session)
        return *m_session;
    if (!m_o.port && m_o.device.isEmpty())
        throw Usage(CtlRunnerWords::tr("子命令 %1 需要串口：-p N（串口号，见 stepper-ctl ports）或 "
                                       "--device PATH。")
                        .arg(m_o.command));
    m_session = std::make_unique<Session>(m_ports);
    m_record.phase = Phase::Opening;
    if (m_o.port)
        m_session->openPort(*m_o.port);
    else
        m_session->openDevice(m_o.device);
    m_record.phase = Phase::Line;
    note(CtlRunnerWords::tr("已打开 %1").arg(m_session->device()));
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
    if (m_unmatched.isEmpty())
        throw Stop{Ending::NoReply, CtlRunnerWords::tr("%1（%2）发出后 %3 ms 内控制器没有应答。"
                                                       "请检查控制器电源、连线和端口号。")
                                        .arg(what, HexOf(frame))
                                        .arg(m_o.timeoutMs)};
    QStringList seen;
    for (const QByteArray& b : m_unmatched)
        seen << HexOf(b);
    throw Stop{Ending::BadReply,
               CtlRunnerWords::tr("%1（%2）发出后 %3 ms 内控制器没有应答；收到的应答不对"
                                  "（第 4 字节应为 %4）：%5。请检查控制器电源、连线和端口号。")
                   .arg(what, HexOf(frame))
                   .arg(m_o.timeoutMs)
                   .arg(target, 2, 16, QLatin1Char('0'))
                   .arg(seen.join(CtlRunnerWords::tr("、")))};
}

void Runner::printExchange(const QString& what, const QByteArray& frame, const QByteArray& reply) {
    if (m_o.json) {
        QJsonObject o = FrameJson(frame);
        o.insert(QStringLiteral("reply"), HexOf(reply));
        m_exchanges.append(o);
    } else {
        put(CtlRunnerWords::tr("%1：发送 %2，应答 %3").arg(what, HexOf(frame), HexOf(reply)));
    }
}

void Runner::printExchanges(QJsonObject more) {
    if (!m_o.json)
        return;
    more.insert(QStringLiteral("frames"), m_exchanges);
    put(Json(more));
}

void Runner::sendEach(const QList<QPair<QString, QByteArray>>& frames) {
    m_record.planned = int(frames.size());
    for (const auto& [what, frame] : frames)
        printExchange(what, frame, exchange(frame, what));
    printExchanges();
}

} // namespace Ctl

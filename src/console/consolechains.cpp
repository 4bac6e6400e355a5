// The download chains of the console, driven by CaseTimer and the replies. The
// steps themselves are the tables of downloadchains.h; the tick and the reply
// look the current step up there, and a sending step's frame is built by the
// sender of its TickSend (SenderTable).
//
// A sending step that fails (a field out of range, the port closed) sends
// nothing and stops its chain there: no later tick sends anything for it, so a
// field the operator is still correcting, key by key, never reaches a motor
// half typed. The frames already sent stay sent, the chain's button keeps its
// busy colour like any stalled chain, and the report says where the chain
// stopped and that a click on its button downloads it again from motor 1.
#include "consolechains.h"

#include "colourbutton.h"
#include "consolefields.h"
#include "consolelayout.h"
#include "frames.h"
#include "look.h"
#include "motorparameters.h"
#include "numbers.h"
#include "paneltext.h"
#include "receive.h"
#include "report.h"
#include "seriallink.h"
#include "words.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <iterator>
#include <utility>

namespace {

struct ConsoleChainWords {
    Q_DECLARE_TR_FUNCTIONS(ConsoleChainWords)
};

using DownloadChains::ChainButton;
using DownloadChains::Step;
using DownloadChains::TickSend;

constexpr char Context[] = "ConsoleChainWords";

// Each chain as the operator knows it: where its button is on the console, and
// what it downloads.
struct ChainWording {
    ChainButton chain;
    const char* place;
    const char* name;
};
constexpr ChainWording ChainWordTable[] = {
    {ChainButton::StepConfig,
     QT_TRANSLATE_NOOP("ConsoleChainWords", "“步进电机参数设定”中的“确 定”"),
     QT_TRANSLATE_NOOP("ConsoleChainWords", "步进电机参数（步进角、细分数）")},
    {ChainButton::Distance, QT_TRANSLATE_NOOP("ConsoleChainWords", "“运行距离”下方的“确 定”"),
     QT_TRANSLATE_NOOP("ConsoleChainWords", "方向和运行距离")},
    {ChainButton::Speed, QT_TRANSLATE_NOOP("ConsoleChainWords", "“运行速度(RPM)”中的“确 定”"),
     QT_TRANSLATE_NOOP("ConsoleChainWords", "运行速度")},
    // A step of no chain.
    {ChainButton::None, QT_TRANSLATE_NOOP("ConsoleChainWords", "该下载的“确 定”"),
     QT_TRANSLATE_NOOP("ConsoleChainWords", "参数")},
};

const ChainWording& WordingOf(ChainButton chain) {
    for (const ChainWording& wording : ChainWordTable)
        if (wording.chain == chain)
            return wording;
    return ChainWordTable[std::size(ChainWordTable) - 1];
}

QString ButtonPlace(ChainButton chain) {
    return Words(Context, WordingOf(chain).place);
}

QString ChainName(ChainButton chain) {
    return Words(Context, WordingOf(chain).name);
}

// What the frame of each kind of sending step carries; the pulses per
// revolution by the key of the value.
struct FrameWording {
    TickSend sends;
    const char* name;
};
constexpr FrameWording FrameWordTable[] = {
    {TickSend::StepConfig, QT_TRANSLATE_NOOP("ConsoleChainWords", "步进角和细分数")},
    {TickSend::PulsesPerRev, "pulses_per_rev"},
    {TickSend::Direction, QT_TRANSLATE_NOOP("ConsoleChainWords", "方向")},
    {TickSend::Distance, QT_TRANSLATE_NOOP("ConsoleChainWords", "运行距离")},
    {TickSend::Speed, QT_TRANSLATE_NOOP("ConsoleChainWords", "运行速度")},
};

QString FrameName(TickSend sends) {
    for (const FrameWording& wording : FrameWordTable)
        if (wording.sends == sends)
            return Words(Context, wording.name);
    return ChainName(ChainButton::None);
}

Failure ChainStopped(const Failure& failure, const Step& step) {
    return Failure(failure.kind(),
                   ConsoleChainWords::tr("%1\n下载已在电机 %2 处停止，其后的帧未发送。"
                                         "改正后点击%3，从电机 1 重新下载。")
                       .arg(PanelText(failure))
                       .arg(step.sendsTo)
                       .arg(ButtonPlace(DownloadChains::ChainOf(step.step))));
}

// Byte 3 of a read as the receive log shows it.
QString Byte3Hex(const QByteArray& read) {
    return QString::fromLatin1(read.mid(Protocol::Pos::Target, 1).toHex().toUpper());
}

bool StartsAsFrame(const QByteArray& read) {
    return read.size() > Protocol::Pos::Target && std::uint8_t(read[0]) == Protocol::Lead0 &&
           std::uint8_t(read[1]) == Protocol::Lead1;
}

// What the read that came during the wait held instead of the awaited reply at
// its start, and what the operator can do about it. Only the start of a read
// is taken as a reply, so a reply behind another one in the same read is not
// seen.
QString SeenDuringWait(const QByteArray& read, const QString& restart) {
    if (read.size() > Protocol::FrameSize) {
        const QString start =
            StartsAsFrame(read)
                ? ConsoleChainWords::tr("开头是另一帧（第 3 字节为 %1）").arg(Byte3Hex(read))
                : ConsoleChainWords::tr("开头不是应答帧（FF AA）");
        return ConsoleChainWords::tr(
                   "其间一次读到 %1 字节，多于一帧的 %2 字节，%3：所等的应答可能就在"
                   "同一次读取中其后，而面板只认每次读取开头的应答。控制器在应答，"
                   "连线和电源应无问题。\n请等控制器的其他应答停下后，点击%4从电机 1 "
                   "重新下载；应答迟到时下载会自动继续，本提示随之关闭。")
            .arg(read.size())
            .arg(Protocol::FrameSize)
            .arg(start, restart);
    }
    if (StartsAsFrame(read))
        return ConsoleChainWords::tr(
                   "其间收到的是另一帧（第 3 字节为 %1），不是所等的应答：控制器在"
                   "应答，但不是对这一帧。\n请检查是否另有程序或设备在同一串口上"
                   "发送；点击%2从电机 1 重新下载。应答迟到时下载会自动继续，本提示"
                   "随之关闭。")
            .arg(Byte3Hex(read), restart);
    return ConsoleChainWords::tr(
               "其间收到 %1 字节，不是应答帧（应以 FF AA 开头）：串口的波特率或"
               "接线可能不对，或线路上有干扰。\n请检查串口连线和控制器的串口设置；"
               "点击%2从电机 1 重新下载。应答迟到时下载会自动继续，本提示随之关闭。")
        .arg(read.size())
        .arg(restart);
}

// The report of a chain whose reply to `sent` has not come; `read` is what
// came instead (empty: nothing came).
QString StalledText(const Step& sent, const QByteArray& read) {
    const ChainButton chain = DownloadChains::ChainOf(sent.step);
    if (!read.isEmpty())
        return ConsoleChainWords::tr("“%1”的下载在电机 %2 处等待应答：%3帧已发出 %4 秒，所等的应答"
                                     "（第 3 字节为 %2 的应答帧）仍未收到。\n%5")
            .arg(ChainName(chain))
            .arg(sent.sendsTo)
            .arg(FrameName(sent.sends))
            .arg(ConsoleChains::ReplyWaitMs / 1000)
            .arg(SeenDuringWait(read, ButtonPlace(chain)));
    return ConsoleChainWords::tr(
               "“%1”的下载在电机 %2 处等待应答：%3帧已发出 %4 秒，控制器仍未应答"
               "（等待第 3 字节为 %2 的应答帧）。\n请检查：串口连线是否插好、"
               "“本站串口号”是否为控制器所接的串口、控制器是否已通电。\n"
               "应答迟到时下载会自动继续，本提示随之关闭；点击%5从电机 1 重新下载。")
        .arg(ChainName(chain))
        .arg(sent.sendsTo)
        .arg(FrameName(sent.sends))
        .arg(ConsoleChains::ReplyWaitMs / 1000)
        .arg(ButtonPlace(chain));
}

Frames::Int Motor(std::int16_t motor) {
    return {motor, ConsoleFields::Key(ConsoleField::MotorNumber)};
}

// Where each chain starts.
struct ChainStart {
    ChainButton button;
    std::int16_t step;
};
constexpr ChainStart StartTable[] = {
    {ChainButton::StepConfig, DownloadChains::StepConfigStart},
    {ChainButton::Distance, DownloadChains::DirectionDistanceStart},
    {ChainButton::Speed, DownloadChains::SpeedStart},
};

} // namespace

ConsoleChains::ConsoleChains(SerialLink& link, ConsoleLayout& controls, std::int16_t& step,
                             QTimer& replyWait, FailureReporter& reporter)
    : m_link(link), m_controls(controls), m_step(step), m_replyWait(replyWait),
      m_reporter(reporter) {}

void ConsoleChains::sendStepConfig(std::int16_t motor) {
    const FieldNumber microsteps = m_controls.convert(ConsoleField::Microsteps);
    // The frame carries the angle in hundredths of a degree, in one byte; a
    // value that does not fit is reported in degrees, as the operator typed it.
    const std::int16_t angleX100 = m_controls.readWhole(ConsoleField::StepAngle);
    m_link.send(Frames::StepConfig(Motor(motor),
                                   {m_controls.check(ConsoleField::Microsteps, microsteps),
                                    ConsoleFields::Key(ConsoleField::Microsteps)},
                                   {angleX100, QStringLiteral("step_angle_x100")}));
}

void ConsoleChains::sendPulsesPerRev(std::int16_t motor) {
    m_link.send(Frames::PulsesPerRev(Motor(motor),
                                     {TextNumber(m_controls.box(ConsoleField::Microsteps)->text()) *
                                          MotorParameters::PulsesPerRevPerMicrostep,
                                      QStringLiteral("pulses_per_rev")}));
}

void ConsoleChains::sendDirection(std::int16_t motor) {
    const QComboBox* box = m_controls.directionBox(motor);
    const std::int16_t direction = box->currentText() == box->itemText(0) ? 0 : 1;
    m_link.send(Frames::Direction(
        Motor(motor), {direction, QStringLiteral("turn")},
        {std::int16_t(MotorParameters::DirectionValue), QStringLiteral("direction_value")}));
}

void ConsoleChains::sendDistance(std::int16_t motor) {
    m_link.send(Frames::Distance(Motor(motor), {m_controls.read(ConsoleField::Distance, motor),
                                                ConsoleFields::Key(ConsoleField::Distance)}));
}

// The slider takes the speed text first (its change handler writes the value
// back into the speed field); the frame then carries the field as it reads
// after that.
void ConsoleChains::sendSpeed(std::int16_t motor) {
    m_controls.speedSlider()->setValue(m_controls.readWhole(ConsoleField::Speed));
    const double speed = TextNumber(m_controls.box(ConsoleField::Speed)->text());
    const std::int16_t accel = m_controls.readWhole(ConsoleField::Acceleration);
    m_link.send(Frames::Speed(Motor(motor), {speed, ConsoleFields::Key(ConsoleField::Speed)},
                              {accel, ConsoleFields::Key(ConsoleField::Acceleration)}));
}

// The sender of each kind of sending step.
void ConsoleChains::sendFrameOf(const Step& step) {
    struct SenderRow {
        TickSend sends;
        void (ConsoleChains::*send)(std::int16_t motor);
    };
    static constexpr SenderRow SenderTable[] = {
        {TickSend::StepConfig, &ConsoleChains::sendStepConfig},
        {TickSend::PulsesPerRev, &ConsoleChains::sendPulsesPerRev},
        {TickSend::Direction, &ConsoleChains::sendDirection},
        {TickSend::Distance, &ConsoleChains::sendDistance},
        {TickSend::Speed, &ConsoleChains::sendSpeed},
    };
    for (const SenderRow& row : SenderTable)
        if (row.sends == step.sends)
            return (this->*row.send)(std::int16_t(step.sendsTo));
}

void ConsoleChains::start(ChainButton button) {
    for (const ChainStart& chain : StartTable)
        if (chain.button == button)
            m_step = chain.step;
    m_controls.chainButton(button)->setBackColour(BusyColour());
}

bool ConsoleChains::tickDue() const {
    const Step* step = DownloadChains::Find(m_step);
    return step != nullptr && step->sends != TickSend::None;
}

void ConsoleChains::tick() {
    const Step* step = DownloadChains::Find(m_step);
    if (step == nullptr || step->sends == TickSend::None)
        return;
    try {
        sendFrameOf(*step);
    } catch (const Failure& failure) {
        m_step = 0;
        throw ChainStopped(failure, *step);
    }
    m_step = step->then;
    awaitReplyTo(*step);
}

void ConsoleChains::awaitReplyTo(const Step& sent) {
    m_awaited = &sent;
    m_readWithoutReply.clear();
    m_replyWait.start(ReplyWaitMs);
}

// Said once per stall: the wait is single-shot and starts again only with the
// next frame sent.
void ConsoleChains::replyWaitOver() {
    const Step* sent = std::exchange(m_awaited, nullptr);
    if (sent == nullptr || m_step != sent->then)
        return;
    m_stallMessage = StalledText(*sent, m_readWithoutReply);
    throw Failure(Failure::Kind::Port, m_stallMessage);
}

void ConsoleChains::endReplyWait() {
    m_replyWait.stop();
    m_awaited = nullptr;
    if (!m_stallMessage.isEmpty())
        m_reporter.withdraw(std::exchange(m_stallMessage, QString()));
}

void ConsoleChains::halt() {
    m_step = 0;
    m_replyWait.stop();
    m_awaited = nullptr;
    m_stallMessage.clear(); // the report that halted the chain has taken its place
}

void ConsoleChains::reply(const ReplyBytes& reply) {
    const Step* step = DownloadChains::Find(m_step);
    if (step == nullptr || step->waitsFor == 0)
        return;
    // Byte 3 alone decides; a read too short to have one never matches.
    const auto byte3 = reply.at(Protocol::Pos::Target);
    if (!byte3 || *byte3 != step->waitsFor) {
        if (reply.bytes.size() >= m_readWithoutReply.size())
            m_readWithoutReply = reply.bytes;
        return;
    }
    m_step = step->then;
    endReplyWait();
    if (ColourButton* button = m_controls.chainButton(step->button))
        button->setBackColour(IdleColour());
}

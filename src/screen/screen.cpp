#include "screen.h"

#include "formkit.h"
#include "frames.h"
#include "look.h"

#include <QCloseEvent>
#include <algorithm>

Screen::Screen(ScreenHost& host, std::unique_ptr<SerialLine> line, Qt::WindowFlags flags,
               OnClose onClose, QWidget* parent)
    : QWidget(parent, flags), link(host.ports(), std::move(line)), m_host(host),
      m_onClose(onClose) {
    CaseTimer.setInterval(50); // off until load
    m_phaseWait.setSingleShot(true);
    connect(&CaseTimer, &QTimer::timeout, this, &Screen::tick);
    connect(&m_phaseWait, &QTimer::timeout, this, [this] {
        CaseTimer.start();
        tick();
    });
    connect(&link, &SerialLink::received, this,
            [this](const QByteArray& bytes) { handle([&] { receiveStep(bytes); }); });
    // The loss of the line is shown once, through the screen's reporter.
    connect(&link, &SerialLink::failed, this, [this](const Failure& failure) {
        reporter.report(failure);
        lineLost();
        paceTicks();
    });
    // The host keeps the one state of the port: the link says when it changes.
    connect(&link, &SerialLink::opened, this, &Screen::keepLineState);
    connect(&link, &SerialLink::lost, this, &Screen::keepLineState);
    m_stopKey = new StopKey(
        this, [this](StopKey::Where where) { stopKeyPressed(where); }, *m_clock);
}

void Screen::setClock(Clock& clock) {
    m_clock = &clock;
    m_stopKey->setClock(clock);
    link.setClock(clock);
}

void Screen::stopAll() {
    link.send(Frames::StopAll({0, QStringLiteral("all_feedback")}));
}

void Screen::stopKeyPressed(StopKey::Where where) {
    if (!m_loaded)
        return;
    const bool reportOnView = reporter.isShown();
    try {
        stopAll();
    } catch (const Failure& failure) {
        if (where == StopKey::Where::Window && !reportOnView)
            reporter.report(failure);
    }
    paceTicks();
}

Screen::~Screen() {
    // The log box outlives receiveLog by a moment while the children go.
    if (m_logBox)
        m_logBox->setSource(nullptr);
}

void Screen::setUpWindow(const char* name, const QString& title, const QColor& back, int widthTwips,
                         int heightTwips, bool sizable) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    if (sizable)
        resize(Px(widthTwips), Px(heightTwips));
    else
        setFixedSize(Px(widthTwips), Px(heightTwips));
    SetBack(this, back);
}

LogBox* Screen::addLogBox(QWidget* parent, const char* name, const QFont& font, Twips at) {
    m_logBox = AddLogBox(parent, name, font, at);
    m_logBox->setSource(&receiveLog.text());
    connect(&receiveLog, &ReceiveLog::changed, m_logBox, &LogBox::sourceChanged);
    connect(&receiveLog, &ReceiveLog::trimmed, m_logBox, &LogBox::sourceTrimmed);
    on(m_logBox, &LogBox::clicked, &Screen::clearReceiveLog);
    DescribeField(m_logBox, tr("接收区（滚轮回看，右键复制）"));
    return m_logBox;
}

void Screen::unload() {
    m_loaded = false;
    stopTicks();
}

// As QTimer::start on the timer that ran all along: the phase starts over now.
void Screen::startTicks() {
    m_ticksOn = true;
    CaseTimer.stop();
    m_phaseWait.stop();
    m_sinceTick.start();
    paceTicks();
}

void Screen::stopTicks() {
    m_ticksOn = false;
    m_sinceTick.invalidate();
    paceTicks();
}

void Screen::restartTicks() {
    m_ticksOn = true;
    m_phaseWait.stop();
    CaseTimer.start();
    m_sinceTick.start();
}

// As QTimer::setInterval on the timer that ran all along: a new period, and
// the phase starts over now.
void Screen::setTickPeriod(int ms) {
    CaseTimer.setInterval(ms);
    if (!m_ticksOn)
        return;
    m_sinceTick.start();
    if (m_phaseWait.isActive()) {
        m_phaseWait.stop();
        paceTicks();
    }
}

void Screen::tick() {
    if (!m_loaded)
        return;
    m_sinceTick.start();
    if (m_tickGate)
        handleOnce(*m_tickGate, [this] { CaseTimer_Timer(); });
    else
        handle([this] { CaseTimer_Timer(); });
}

// The phase is that of a timer started with the ticks and left running: a tick
// that becomes due comes when that timer would have brought it, a whole number
// of periods after the last tick (or after the start), never later than one
// period from now.
void Screen::paceTicks() {
    const bool due = m_loaded && m_ticksOn && tickDue();
    if (!due) {
        CaseTimer.stop();
        m_phaseWait.stop();
        return;
    }
    if (tickPending())
        return;
    const qint64 period = std::max(1, CaseTimer.interval());
    m_phaseWait.start(int(period - m_sinceTick.elapsed() % period));
}

void Screen::clearReceiveLog() {
    ClearLog(receiveLog);
}

void Screen::takeOverPort() {
    m_loaded = true;
    resyncDone = false;
    CentreWindow(this);
    startTicks();
    Guarded(reporter, [&] {
        OpenHandedOverPort(link, m_host.portState());
        // The console reopens the port on its next load.
        PortState state = m_host.portState();
        state.reopen = true;
        m_host.keepPortState(state);
    });
}

void Screen::takeBackPort() {
    PortState state = m_host.portState();
    CheckPortChosen(state);
    state.reopen = false;
    m_host.keepPortState(state);
    startTicks();
    link.open(state, LineSettings{});
}

void Screen::keepLineState(const PortState& line) {
    PortState state = line;
    state.reopen = m_host.portState().reopen;
    m_host.keepPortState(state);
}

void Screen::leaveFor(ScreenId target) {
    link.setPortOpen(false);
    PortState state = m_host.portState();
    if (state.line == PortState::Line::Open)
        state.line = PortState::Line::Closed;
    m_host.keepPortState(state);
    m_host.switchTo(target, this);
}

void Screen::receiveStep(const QByteArray& bytes) {
    if (const std::optional<ReplyBytes> reply =
            ReadAndLog(bytes, receiveLog, m_resyncs ? &resyncDone : nullptr))
        ReplyStage(*reply);
}

void Screen::closeEvent(QCloseEvent* event) {
    // The close box of the loaded screen ends the program: no other screen is
    // loaded, so this was the last window.
    unload();
    if (m_onClose == OnClose::ReleasePort)
        Guarded(reporter, [&] { link.setPortOpen(false); });
    event->accept();
}

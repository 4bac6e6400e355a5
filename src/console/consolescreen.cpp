// The console's start-up, port choice, speed slider, switching, exit and
// receive log, and the handlers that hand the commands to ConsoleCommands and
// the chains to ConsoleChains.
#include "consolescreen.h"

#include "colourbutton.h"
#include "failure.h"
#include "formkit.h"
#include "look.h"
#include "numbers.h"
#include "paneltext.h"
#include "portmap.h"
#include "portwords.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <utility>

// The close box leaves the port to the end of the program.
ConsoleScreen::ConsoleScreen(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent)
    : Screen(host, std::move(line),
             Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint,
             OnClose::KeepPort, parent),
      adapterWatch([&ports = host.ports()] { return ports.listedPorts(); }, PortMap::Number, this) {
    setUpWindow("Monitorfrm", tr("RS232串口通信控制器（5-6轴）V2.0"), Palette::Lilac(), 19455,
                10725);
    // The font of every control that has none of its own.
    setFont(SongFont(9));
    controls = std::make_unique<ConsoleLayout>(
        this, link, [this](QWidget* in, const char* name, const QFont& font, Twips at) {
            return addLogBox(in, name, font, at);
        });
    commands = std::make_unique<ConsoleCommands>(link, *controls, homePause);
    chains = std::make_unique<ConsoleChains>(link, *controls, ConsoleStep, replyWait, reporter);
    connectHandlers();
    PrepareKeyboard(this);
}

ConsoleScreen::~ConsoleScreen() = default;

void ConsoleScreen::connectHandlers() {
    for (int motor = 1; motor <= MotorParameters::MotorCount; ++motor) {
        for (const auto& [button, handler] : {
                 std::pair{MotorButton::Run, &ConsoleScreen::runButtonClicked},
                 {MotorButton::Stop, &ConsoleScreen::stopButtonClicked},
                 {MotorButton::Home, &ConsoleScreen::homeButtonClicked},
             })
            on(controls->motorButton(button, motor), &QPushButton::clicked, handler, motor);
    }
    using B = ConsoleButton;
    for (const auto& [button, handler] : {
             std::pair{B::Port, &ConsoleScreen::portButtonClicked},
             {B::Exit, &ConsoleScreen::exitButtonClicked},
             {B::Status, &ConsoleScreen::statusButtonClicked},
             {B::InputTest, &ConsoleScreen::inputTestButtonClicked},
             {B::OutputTest, &ConsoleScreen::outputTestButtonClicked},
             {B::RunAll, &ConsoleScreen::runAllButtonClicked},
             {B::StopAll, &ConsoleScreen::stopAllButtonClicked},
             {B::Save, &ConsoleScreen::saveButtonClicked},
             {B::StopMode, &ConsoleScreen::stopModeButtonClicked},
             {B::Feedback, &ConsoleScreen::feedbackButtonClicked},
             {B::StepConfig, &ConsoleScreen::stepConfigButtonClicked},
             {B::Distance, &ConsoleScreen::distanceButtonClicked},
             {B::Speed, &ConsoleScreen::speedButtonClicked},
         })
        on(controls->button(button), &QPushButton::clicked, handler);

    on(controls->speedSlider(), &QScrollBar::valueChanged, &ConsoleScreen::speedSliderChanged);
    on(&homePause, &Alarm::timeout, &ConsoleScreen::homePauseTimedOut);
    replyWait.setSingleShot(true);
    on(&replyWait, &QTimer::timeout, &ConsoleScreen::replyWaitTimedOut);
    connect(&adapterWatch, &AdapterWatch::returned, this,
            [this](int number, const QString& device) {
                handle([&] { adapterReturned(number, device); });
            });
    // No watching once the operator has closed the report of the loss.
    reporter.setOnClosed([this] { adapterWatch.stop(); });
}

void ConsoleScreen::load() {
    CentreWindow(this);
    Guarded(reporter, [&] {
        ConfigurePort(link);
        stopTicks();
        if (portState().reopen)
            reopenPort();
    });
    // The rest does not depend on the port: a console whose port could not be
    // reopened still comes up usable, port closed, ready for a new choice.
    controls->fill();
    ConsoleStep = 0;
    setLoaded();
}

// After a secondary screen had the port: take it back without the operator.
void ConsoleScreen::reopenPort() {
    takeBackPort();
    adapterWatch.stop();
    controls->colourButton(ConsoleButton::Port)->setBackColour(BusyColour());
}

void ConsoleScreen::setClock(Clock& clock) {
    Screen::setClock(clock);
    homePause.setClock(clock);
}

void ConsoleScreen::unload() {
    Screen::unload();
    commands->dropHomings();
    replyWait.stop();
    adapterWatch.stop();
    hide();
}

// A lost line leaves the port closed: the port button no longer shows it open.
// Nothing that was under way goes on after the port is opened again: a chain
// stops where it was (its button keeps its busy colour, as for any stopped
// chain) and a homing in its pause never sends its start frame.
void ConsoleScreen::lineLost() {
    controls->colourButton(ConsoleButton::Port)->setBackColour(IdleColour());
    chains->halt(); // the loss report takes the place of a stall's
    commands->dropHomings();
    // The device and, for a USB adapter, its serial number, by which the watch
    // knows the adapter again.
    adapterWatch.start({portState().device, {}, {}, portState().serialNumber});
}

// The adapter is back, perhaps under another number: the report says where
// and how to open it again. The port stays closed until the operator acts.
void ConsoleScreen::adapterReturned(int number, const QString& device) {
    const QString where = Failure::escaped(device);
    const QString open = number == portState().number
                             ? tr("串口适配器已重新接入，仍为串口 %1（%2）。按“本站串口号为:”旁的"
                                  "“确 定”即可重新打开。")
                                   .arg(number)
                                   .arg(where)
                             : tr("串口适配器已重新接入，现为串口 %1（%2），原为串口 %3。请在"
                                  "“本站串口号为:”处输入 %1，再按“确 定”重新打开。")
                                   .arg(number)
                                   .arg(where)
                                   .arg(portState().number);
    throw Failure(Failure::Kind::Port,
                  tr("%1\n面板不会自行打开串口或发送任何帧。断线前正在运行的电机"
                     "可能仍在运行：重新打开后，请先按“全部停止”。")
                      .arg(open));
}

// The number typed into the port field. A text that names no port number is
// refused with the ports there are, as a number that names no port is.
std::int16_t ConsoleScreen::typedPortNumber(const QString& typed) const {
    try {
        return std::int16_t(PortNumberFromText(typed, ConsoleFields::Key(ConsoleField::Port)));
    } catch (const Failure& refused) {
        throw Failure(refused.kind(),
                      tr("%1\n可选的串口：\n%2")
                          .arg(PanelText(refused), PortWords::DescribeChoices(ports().seen())),
                      refused.field());
    }
}

// An open port is refused before anything is looked up. Otherwise one look at
// the system's ports serves the look-up and any failure text.
void ConsoleScreen::portButtonClicked() {
    link.checkPortClosed();
    const PortMap::OneLook look(ports());
    const QString typed = controls->box(ConsoleField::Port)->text();
    // The number is resolved to a device once, here; later screens open that
    // device (see PortState). The choice is kept even if it cannot be opened.
    PortState state = ports().resolve(typedPortNumber(typed), typed);
    state.reopen = portState().reopen;
    keepPortState(state);
    link.open(state, LineSettings{});
    adapterWatch.stop();
    controls->colourButton(ConsoleButton::Port)->setBackColour(BusyColour());
    startTicks();
}

void ConsoleScreen::speedSliderChanged() {
    controls->box(ConsoleField::Speed)->setText(QString::number(controls->speedSlider()->value()));
}

void ConsoleScreen::statusButtonClicked() {
    leaveFor(ScreenId::Status);
}

void ConsoleScreen::inputTestButtonClicked() {
    leaveFor(ScreenId::IoTest);
}

void ConsoleScreen::outputTestButtonClicked() {
    leaveFor(ScreenId::IoTest);
}

void ConsoleScreen::exitButtonClicked() {
    // Nothing is sent; the port is released as the program ends.
    QCoreApplication::quit();
}

void ConsoleScreen::receiveLogClicked() {
    clearReceiveLog();
}

void ConsoleScreen::runButtonClicked(int motor) {
    commands->run(motor);
}

void ConsoleScreen::stopButtonClicked(int motor) {
    commands->stop(motor);
}

void ConsoleScreen::homeButtonClicked(int motor) {
    commands->home(motor);
}

void ConsoleScreen::homePauseTimedOut() {
    commands->homePauseOver();
}

void ConsoleScreen::runAllButtonClicked() {
    commands->runAll();
}

void ConsoleScreen::stopAllButtonClicked() {
    commands->stopAll();
}

void ConsoleScreen::stopAll() {
    commands->stopAllByKey();
}

void ConsoleScreen::saveButtonClicked() {
    commands->save();
}

void ConsoleScreen::stopModeButtonClicked() {
    commands->stopMode();
}

void ConsoleScreen::feedbackButtonClicked() {
    commands->feedback();
}

void ConsoleScreen::stepConfigButtonClicked() {
    setTickPeriod(DownloadChains::StepConfigPeriodMs);
    chains->start(DownloadChains::ChainButton::StepConfig);
    restartTicks();
}

void ConsoleScreen::distanceButtonClicked() {
    chains->start(DownloadChains::ChainButton::Distance);
}

void ConsoleScreen::speedButtonClicked() {
    chains->start(DownloadChains::ChainButton::Speed);
}

bool ConsoleScreen::tickDue() const {
    return chains->tickDue();
}

void ConsoleScreen::CaseTimer_Timer() {
    chains->tick();
}

void ConsoleScreen::ReplyStage(const ReplyBytes& reply) {
    chains->reply(reply);
}

void ConsoleScreen::replyWaitTimedOut() {
    chains->replyWaitOver();
}

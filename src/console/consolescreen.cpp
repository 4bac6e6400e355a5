// The console's layout, start-up, port choice, speed slider, switching, exit and
// receive log.
#include "consolescreen.h"

#include "consolefields.h"

#include "failure.h"
#include "formkit.h"
#include "look.h"
#include "numbers.h"
#include "paneltext.h"
#include "portmap.h"
#include "portwords.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

namespace {

// The font of every control that has none of its own.
QFont ScreenFont() {
    return SongFont(9);
}

// A label wrapped over several lines whose lines follow each other at the
// font's own size, as the bitmap font of the design did: the CJK fonts found on
// other systems space their lines wider, and the note would not fit its box.
class TightWrapLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QTextLayout layout(text(), font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const QRect area = contentsRect();
        const int step = std::max(1, QFontInfo(font()).pixelSize());
        int y = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            line.setPosition(QPointF(0, y));
            y += step;
        }
        layout.endLayout();
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        layout.draw(&painter, area.topLeft());
    }
};

using ConsoleFields::MotorRowTable;
using ConsoleFields::Row;

// The header labels above the motor columns.
struct HeaderDesign {
    const char* name;
    const char* caption;
    int left;
    QColor (*back)();
};

const HeaderDesign HeaderTable[5] = {
    {"Label5", "方向选择", 4560, Palette::PaleYellow},
    {"Label8", "运行距离", 6360, Palette::Yellow},
    {"Label15", "回零信号", 7920, Palette::Yellow},
    {"Label16", "回零方向", 9480, Palette::Yellow},
    {"Label17", "回零速度", 11040, Palette::Yellow},
};

// The operating notes, line by line; the blanks at either end belong to the lines.
const char* const NoteLines[25] = {
    "   ",
    "1-本界面主要实现单轴步进",
    "  电机的正反转及其转速的",
    "  调节 ",
    "   ",
    "2-运行距离设置为脉冲数据",
    "  电机转一圈，控制器发送",
    "  的脉冲数据。 ",
    "  如细分为8，步距角为1.8",
    "  度，那么脉冲数据为： ",
    "  360/1.8 *8(细分)=1600 ",
    "   ",
    "3-0正向即电机正转,1反向",
    "  即电机反转。",
    "   ",
    "4-运行速度,即电机每分钟",
    "  所运行的速度。",
    "  如：100RPM，即电机每分",
    "  钟100转",
    "   ",
    "5-注意:三轴和五轴不能同时",
    "   工作,当点击的按钮出现",
    "   20秒没有恢复本色,请再",
    "   点击一次。",
    "   ",
};

const char* const DirectionItems[2] = {"0正向", "1反向"};

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// What the operator needs to know to type a port number, the ports found now and
// the port this console has open.
QString PortFieldHelp(const class SerialLink& comm) {
#ifdef Q_OS_WIN
    QString help = QStringLiteral("串口号 n 即 COMn。");
#else
    QString help = QStringLiteral("串口号 n 为本机串口中的第 n 个（从 1 起）：先本机自带串口 ttyS，"
                                  "再 USB 串口 ttyUSB、ttyACM，同类按编号排列。");
#endif
    help += QStringLiteral("\n可选串口（编号: 设备, 说明, 厂商, 序列号）：\n") +
            PortWords::DescribeChoices(comm.ports().seen());
    help += QStringLiteral("\n面板版本 %1，Qt %2")
                .arg(QStringLiteral(PANEL_VERSION), QString::fromLatin1(qVersion()));
    if (comm.portOpen()) {
        help += QStringLiteral("\n已打开：串口 %1（%2）").arg(comm.commPort()).arg(comm.device());
        if (const auto latency = comm.latencyTimerMs()) {
            help += QStringLiteral("，USB 延迟定时器 %1 ms").arg(*latency);
            if (*latency > 1)
                help += QStringLiteral("（可用 udev 规则设为 1 ms，见使用说明）");
        }
    }
    return help;
}

// Makes the port field's help, its tooltip and its accessible description,
// once each time the field takes the focus or the pointer enters it, so that a
// port plugged in meanwhile is listed; the system's ports are looked at only
// then. A tooltip asked for without either (a help key) makes it as well, once
// until the pointer or the focus leaves. Assistive technology asking for the
// description reads what was made.
class PortHelpRefresher : public QObject {
public:
    PortHelpRefresher(QObject* parent, const class SerialLink& comm)
        : QObject(parent), m_comm(comm) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::Enter:
            refresh(static_cast<QWidget*>(watched));
            break;
        case QEvent::ToolTip:
            if (!m_fresh)
                refresh(static_cast<QWidget*>(watched));
            break;
        case QEvent::FocusOut:
        case QEvent::Leave:
            m_fresh = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void refresh(QWidget* field) {
        const QString help = PortFieldHelp(m_comm);
        field->setToolTip(help);
        field->setAccessibleDescription(help);
        m_fresh = true;
    }

    const class SerialLink& m_comm;
    bool m_fresh = false; // made since the pointer or the focus last came
};

} // namespace

// The close box leaves the port to the end of the program.
ConsoleScreen::ConsoleScreen(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent)
    : Screen(host, std::move(line),
             Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint,
             OnClose::KeepPort, parent),
      adapterWatch([&ports = host.ports()] { return ports.listedPorts(); }, PortMap::Number, this) {
    setUpWindow("Monitorfrm", QStringLiteral("RS232串口通信控制器（5-6轴）V2.0"), Palette::Lilac(),
                19455, 10725);
    setFont(ScreenFont());
    buildControls();
    describeFields();
    connectHandlers();
    PrepareKeyboard(this);
}

// Accessible names are the fields' labels; number fields say what they accept
// (the number fields themselves are described by their rows of the field table).
void ConsoleScreen::describeFields() {
    for (std::size_t i = 0; i < std::size(MotorRowTable); ++i) {
        // "步进电机一：" and the column's heading.
        const QString motor = U(MotorRowTable[i].caption);
        DescribeField(directionBoxes[i], motor + QStringLiteral("方向选择"));
        for (QPushButton* button :
             {static_cast<QPushButton*>(runButtons[i]), static_cast<QPushButton*>(stopButtons[i]),
              static_cast<QPushButton*>(homeButtons[i])})
            button->setAccessibleName(motor + button->text());
    }
    DescribeField(speedSlider, QStringLiteral("速度（滑块）"), Row(ConsoleField::Speed).rule);
    DescribeField(notesList, QStringLiteral("本界面操作说明"));
    // The buttons that share a caption are named with what they download or
    // set, in the words of the captions beside them.
    for (const auto& [button, what] : {
             std::pair{static_cast<QPushButton*>(portButton), "本站串口号"},
             {stepConfigButton, "步进角、细分数"},
             {distanceButton, "方向选择、运行距离"},
             {speedButton, "运行速度、加减频率"},
             {feedbackButton, "急停/到位反馈命令"},
             {stopModeButton, "停止模式"},
         })
        button->setAccessibleName(button->text() + QStringLiteral("：") + U(what));
}

ConsoleScreen::~ConsoleScreen() = default;

QLineEdit* ConsoleScreen::box(ConsoleField field, int motor) const {
    const auto i = std::size_t(motor) - 1;
    switch (field) {
    case ConsoleField::Port:
        return portField;
    case ConsoleField::StepAngle:
        return stepAngleField;
    case ConsoleField::Microsteps:
        return microstepsField;
    case ConsoleField::MotorNumber:
        return motorNumberField;
    case ConsoleField::Feedback:
        return feedbackField;
    case ConsoleField::StopMode:
        return stopModeField;
    case ConsoleField::Acceleration:
        return accelerationField;
    case ConsoleField::Speed:
        return speedField;
    case ConsoleField::MotorSelect:
        return motorSelectField;
    case ConsoleField::AllFeedback:
        return allFeedbackField;
    case ConsoleField::Distance:
        return distanceFields.at(i);
    case ConsoleField::HomeSignal:
        return homeSignalFields.at(i);
    case ConsoleField::HomeDirection:
        return homeDirectionFields.at(i);
    case ConsoleField::HomeSpeed:
        return homeSpeedFields.at(i);
    }
    return nullptr;
}

double ConsoleScreen::read(ConsoleField field, int motor) const {
    return ReadField(Row(field), box(field, motor));
}

std::int16_t ConsoleScreen::readWhole(ConsoleField field, int motor) const {
    return std::int16_t(read(field, motor));
}

FieldNumber ConsoleScreen::convert(ConsoleField field, int motor) const {
    return ConvertField(Row(field), box(field, motor));
}

std::int16_t ConsoleScreen::check(ConsoleField field, const FieldNumber& number) const {
    return std::int16_t(CheckField(Row(field), number));
}

void ConsoleScreen::buildControls() {
    const QFont f1575 = SongFont(15.75);
    const QFont f1575b = SongFont(15.75, true);
    const QFont f1425 = SongFont(14.25);
    const QFont f1425b = SongFont(14.25, true);
    const QFont f12 = SongFont(12);
    const QFont f12b = SongFont(12, true);
    const QFont f9b = SongFont(9, true);
    const QFont plain = ScreenFont();
    const QColor idle = IdleColour();

    // Top level.
    AddLabel(this, "Label11", QStringLiteral("RS232串口通信数控CNC(5-6轴)-RM4X"),
             SongFont(21.75, true), {240, 120, 7935, 495}, Palette::Lilac(), Palette::Blue());
    receiveLogBox = addLogBox(this, "Text12", plain, {8280, 120, 11055, 615});

    QGroupBox* portFrame = AddFrame(this, "Frame4", QStringLiteral("串口选择"), f12b,
                                    {120, 720, 14175, 1095}, Palette::Lilac());
    QGroupBox* stepFrame = AddFrame(this, "Frame3", QStringLiteral("步进电机参数设定"), f12b,
                                    {120, 1920, 14175, 1335}, Palette::Lilac());
    QGroupBox* motorFrame = AddFrame(this, "Frame1", QString(), f12, {120, 3240, 14175, 6135},
                                     Palette::Lilac(), Palette::Red());
    QGroupBox* speedFrame = AddFrame(this, "Frame7", QStringLiteral("运行速度(RPM)"), f12b,
                                     {120, 9360, 14175, 1095}, Palette::Lilac());
    QGroupBox* inputTestFrame =
        AddFrame(this, "Frame5", QStringLiteral("13路外部输入测试"), f9b, {14520, 840, 1935, 1335},
                 Palette::Lilac(), Palette::Red());
    QGroupBox* outputTestFrame =
        AddFrame(this, "Frame6", QStringLiteral("12路外部输出测试"), f9b, {14520, 2520, 1935, 1335},
                 Palette::Lilac(), Palette::Red());
    QGroupBox* statusFrame =
        AddFrame(this, "Frame9", QStringLiteral("读状态"), SongFont(14.25, true),
                 {14520, 4200, 1935, 1335}, Palette::Lilac(), Palette::Red());
    QGroupBox* systemFrame = AddFrame(this, "Frame8", QStringLiteral("系统启动与停止"), f9b,
                                      {14520, 6120, 1935, 4335}, Palette::Lilac(), Palette::Red());
    QGroupBox* notesFrame = AddFrame(this, "Frame2", QStringLiteral("本界面操作说明"), f9b,
                                     {16560, 840, 2895, 8895}, Palette::Lilac(), Palette::Red());

    // The port choice and exit.
    AddLabel(portFrame, "Label10", QStringLiteral("本站串口号为:"), f1575, {1680, 480, 2175, 375},
             Palette::Lilac());
    portField = AddField(portFrame, Row(ConsoleField::Port));
    portField->installEventFilter(new PortHelpRefresher(portField, link));
    portButton = AddButton(portFrame, "Command1", QStringLiteral("确 定"), f1425b,
                           {5400, 360, 1335, 495}, idle);
    AddLabel(portFrame, "Label12", QStringLiteral("精确控制  稳定可靠"), f1575,
             {6840, 480, 3855, 375}, Palette::Lilac());
    exitButton = AddButton(portFrame, "exitcmd", QStringLiteral("退 出"), f1575b,
                           {11040, 360, 1095, 495}, idle);

    // The step parameters, stop mode and feedback.
    AddLabel(stepFrame, "Label1", QStringLiteral("步进角:"), f1575, {1800, 480, 1335, 375},
             Palette::Lilac());
    stepAngleField = AddField(stepFrame, Row(ConsoleField::StepAngle));
    AddLabel(stepFrame, "Label13", QStringLiteral("°"), f1575, {3840, 360, 255, 495},
             Palette::Lilac());
    AddLabel(stepFrame, "Label7", QStringLiteral("细分数:"), f1575, {4200, 480, 1335, 375},
             Palette::Lilac());
    microstepsField = AddField(stepFrame, Row(ConsoleField::Microsteps));
    stepConfigButton = AddButton(stepFrame, "Command16", QStringLiteral("确 定"), f1575b,
                                 {6480, 360, 1215, 495}, idle);
    AddLabel(stepFrame, "Label19", QStringLiteral("电机号"), f1575, {8880, 240, 1575, 375},
             Palette::Lilac());
    motorNumberField = AddField(stepFrame, Row(ConsoleField::MotorNumber));
    AddLabel(stepFrame, "Label22", QStringLiteral("急停/到位反馈命令"), f9b,
             {10080, 360, 1815, 375}, Palette::Lilac());
    feedbackField = AddField(stepFrame, Row(ConsoleField::Feedback));
    feedbackButton = AddSystemButton(stepFrame, "Command18", QStringLiteral("确定"), f1575b,
                                     {12840, 240, 1095, 375});
    AddLabel(stepFrame, "Label18", QStringLiteral("停止模式"), f1575, {10320, 720, 1575, 375},
             Palette::Lilac());
    stopModeField = AddField(stepFrame, Row(ConsoleField::StopMode));
    stopModeButton = AddSystemButton(stepFrame, "Command13", QStringLiteral("确定"), f1575b,
                                     {12840, 720, 1095, 375});

    // The headers and the six motor rows.
    const QFont f15b = SongFont(15, true);
    for (const HeaderDesign& h : HeaderTable)
        AddLabel(motorFrame, h.name, U(h.caption), f15b, {h.left, 240, 1335, 375}, h.back());
    buildMotorRows(motorFrame);
    distanceButton = AddButton(motorFrame, "Command8", QStringLiteral("确 定"), f1575b,
                               {6360, 5520, 1335, 495}, idle);

    // The speed and acceleration.
    const FieldRule& speed = Row(ConsoleField::Speed).rule;
    speedSlider = new QScrollBar(Qt::Horizontal, speedFrame);
    Place(speedSlider, "HScroll1", plain, {240, 480, 5535, 255});
    speedSlider->setRange(int(speed.low), int(speed.high));
    speedSlider->setValue(100);
    speedSlider->setSingleStep(1);
    speedSlider->setPageStep(1);
    // The value changes when a drag of the thumb ends, not on every pixel of it.
    speedSlider->setTracking(false);
    AddLabel(speedFrame, "Label20", QStringLiteral("加减频率："), f1425, {6360, 480, 1455, 375});
    accelerationField = AddField(speedFrame, Row(ConsoleField::Acceleration));
    AddLabel(speedFrame, "Label21", QStringLiteral("速度："), f1575, {9840, 480, 855, 375});
    speedField = AddField(speedFrame, Row(ConsoleField::Speed));
    speedButton = AddButton(speedFrame, "Command15", QStringLiteral("确 定"), f1575b,
                            {12480, 360, 1455, 495}, idle);

    // The switches to the other screens.
    constexpr Twips switchButton{120, 480, 1575, 615};
    inputTestButton =
        AddButton(inputTestFrame, "Srcmd", QStringLiteral("输入测试"), f1575b, switchButton, idle);
    outputTestButton =
        AddButton(outputTestFrame, "Sccmd", QStringLiteral("输出测试"), f1575b, switchButton, idle);
    statusButton =
        AddButton(statusFrame, "Command17", QStringLiteral("读状态"), f1575b, switchButton, idle);

    // The whole-system commands.
    const QColor violet = Palette::Violet();
    QLabel* motorSelectLabel =
        SetUpLabel(new TightWrapLabel(QStringLiteral("3或5电机选择"), systemFrame), "Label24",
                   plain, {240, 360, 615, 375}, violet);
    motorSelectLabel->setWordWrap(true);
    motorSelectField = AddField(systemFrame, Row(ConsoleField::MotorSelect));
    QLabel* allFeedbackLabel = SetUpLabel(
        new TightWrapLabel(QStringLiteral("全部控制指令时，急停/到位反馈命令"), systemFrame),
        "Label25", plain, {240, 840, 735, 975}, violet);
    allFeedbackLabel->setWordWrap(true);
    allFeedbackField = AddField(systemFrame, Row(ConsoleField::AllFeedback));
    runAllButton = AddButton(systemFrame, "Stcmd", QStringLiteral("全部运行"), f1575b,
                             {240, 1920, 1455, 615}, idle);
    stopAllButton = AddButton(systemFrame, "Ticmd", QStringLiteral("全部停止"), f1575b,
                              {240, 2760, 1455, 615}, idle);
    saveButton = AddButton(systemFrame, "Command14", QStringLiteral("参数保存"), f1575b,
                           {240, 3600, 1455, 615}, idle);

    // The operating notes.
    notesList = new QListWidget(notesFrame);
    Place(notesList, "List1", f9b, {120, 240, 2655, 8520});
    SetFieldColours(notesList, Palette::Cyan());
}

// The six rows of motor controls; each number box takes its column's row of
// the field table, at the motor row's top.
void ConsoleScreen::buildMotorRows(QWidget* frame) {
    const QFont f12 = SongFont(12);
    const QFont f1575 = SongFont(15.75);
    const QFont f1575b = SongFont(15.75, true);
    const auto column = [frame](ConsoleField field, const char* name, int top,
                                const QString& motor) {
        FieldRow row = Row(field);
        row.name = name;
        row.at.top = top;
        return AddField(frame, row, motor);
    };
    for (std::size_t i = 0; i < std::size(MotorRowTable); ++i) {
        const ConsoleFields::MotorRowNames& d = MotorRowTable[i];
        const QString motor = U(d.caption);
        AddLabel(frame, d.label, motor, f12, {240, d.top + 120, 1455, 375}, WindowBackground(),
                 WindowText());
        runButtons[i] = AddButton(frame, d.run, QStringLiteral("运 行"), f1575b,
                                  {1920, d.top, 1095, 495}, Palette::Green());
        stopButtons[i] = AddButton(frame, d.stop, QStringLiteral("停 止"), f1575b,
                                   {3120, d.top, 1095, 495}, Palette::Pink());
        QComboBox* direction = new QComboBox(frame);
        Place(direction, d.direction, f1575, {4320, d.top, 1815, 435});
        direction->setEditable(true);
        direction->setInsertPolicy(QComboBox::NoInsert);
        SetFieldColours(direction, Palette::Cyan());
        directionBoxes[i] = direction;
        distanceFields[i] = column(ConsoleField::Distance, d.distance, d.top, motor);
        homeSignalFields[i] = column(ConsoleField::HomeSignal, d.homeSignal, d.top, motor);
        homeDirectionFields[i] = column(ConsoleField::HomeDirection, d.homeDirection, d.top, motor);
        homeSpeedFields[i] = column(ConsoleField::HomeSpeed, d.homeSpeed, d.top, motor);
        homeButtons[i] = AddButton(frame, d.home, QStringLiteral("回 零"), f1575b,
                                   {12600, d.top, 1335, 495}, IdleColour());
    }
}

void ConsoleScreen::connectHandlers() {
    for (std::size_t i = 0; i < std::size(MotorRowTable); ++i) {
        const int motor = int(i) + 1;
        on(runButtons[i], &QPushButton::clicked, &ConsoleScreen::runButtonClicked, motor);
        on(stopButtons[i], &QPushButton::clicked, &ConsoleScreen::stopButtonClicked, motor);
        on(homeButtons[i], &QPushButton::clicked, &ConsoleScreen::homeButtonClicked, motor);
    }
    for (const auto& [button, handler] : {
             std::pair{static_cast<QPushButton*>(portButton), &ConsoleScreen::portButtonClicked},
             {exitButton, &ConsoleScreen::exitButtonClicked},
             {statusButton, &ConsoleScreen::statusButtonClicked},
             {inputTestButton, &ConsoleScreen::inputTestButtonClicked},
             {outputTestButton, &ConsoleScreen::outputTestButtonClicked},
             {runAllButton, &ConsoleScreen::runAllButtonClicked},
             {stopAllButton, &ConsoleScreen::stopAllButtonClicked},
             {saveButton, &ConsoleScreen::saveButtonClicked},
             {stopModeButton, &ConsoleScreen::stopModeButtonClicked},
             {feedbackButton, &ConsoleScreen::feedbackButtonClicked},
             {stepConfigButton, &ConsoleScreen::stepConfigButtonClicked},
             {distanceButton, &ConsoleScreen::distanceButtonClicked},
             {speedButton, &ConsoleScreen::speedButtonClicked},
         })
        on(button, &QPushButton::clicked, handler);

    // Esc stops all motors from anywhere in the window, its popups and its report
    // (the screen's stop key).
    stopAllButton->setToolTip(
        QStringLiteral("全部电机停止（Esc 键：在本窗口任何位置按 Esc 也发出全部停止）"));
    on(speedSlider, &QScrollBar::valueChanged, &ConsoleScreen::speedSliderChanged);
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
    for (QComboBox* direction : directionBoxes) {
        for (const char* item : DirectionItems)
            direction->addItem(U(item));
    }
    for (QComboBox* direction : directionBoxes)
        direction->setCurrentText(U(DirectionItems[0]));
    speedField->setText(QString::number(speedSlider->value()));
    ConsoleStep = 0;
    for (const char* line : NoteLines)
        notesList->addItem(U(line));
    setLoaded();
}

// After a secondary screen had the port: take it back without the operator.
void ConsoleScreen::reopenPort() {
    takeBackPort();
    adapterWatch.stop();
    portButton->setBackColour(BusyColour());
}

void ConsoleScreen::setClock(Clock& clock) {
    Screen::setClock(clock);
    homePause.setClock(clock);
}

void ConsoleScreen::unload() {
    Screen::unload();
    dropHomings();
    replyWait.stop();
    adapterWatch.stop();
    hide();
}

// A lost line leaves the port closed: the port button no longer shows it open.
// Nothing that was under way goes on after the port is opened again: a chain
// stops where it was (its button keeps its busy colour, as for any stopped
// chain) and a homing in its pause never sends its start frame.
void ConsoleScreen::lineLost() {
    portButton->setBackColour(IdleColour());
    ConsoleStep = 0;
    replyWait.stop();
    awaitedAfter = nullptr;
    stallMessage.clear(); // the loss report has taken its place
    dropHomings();
    // The device and, for a USB adapter, its serial number, by which the watch
    // knows the adapter again.
    adapterWatch.start({portState().device, {}, {}, portState().serialNumber});
}

// The adapter is back, perhaps under another number: the report says where
// and how to open it again. The port stays closed until the operator acts.
void ConsoleScreen::adapterReturned(int number, const QString& device) {
    const QString where = Failure::escaped(device);
    const QString open =
        number == portState().number
            ? QStringLiteral("串口适配器已重新接入，仍为串口 %1（%2）。按“本站串口号为:”旁的"
                             "“确 定”即可重新打开。")
                  .arg(number)
                  .arg(where)
            : QStringLiteral("串口适配器已重新接入，现为串口 %1（%2），原为串口 %3。请在"
                             "“本站串口号为:”处输入 %1，再按“确 定”重新打开。")
                  .arg(number)
                  .arg(where)
                  .arg(portState().number);
    throw Failure(Failure::Kind::Port,
                  open + QStringLiteral("\n面板不会自行打开串口或发送任何帧。断线前正在运行的电机"
                                        "可能仍在运行：重新打开后，请先按“全部停止”。"));
}

// An open port is refused before anything is looked up. Otherwise one look at
// the system's ports serves the look-up and any failure text.
// The number typed into the port field. A text that names no port number is
// refused with the ports there are, as a number that names no port is.
static std::int16_t TypedPortNumber(const PortMap& ports, const QString& typed) {
    try {
        return std::int16_t(PortNumberFromText(typed, ConsoleFields::Key(ConsoleField::Port)));
    } catch (const Failure& refused) {
        throw Failure(refused.kind(),
                      PanelText(refused) + QStringLiteral("\n可选的串口：\n") +
                          PortWords::DescribeChoices(ports.seen()),
                      refused.field());
    }
}

void ConsoleScreen::portButtonClicked() {
    link.checkPortClosed();
    const PortMap::OneLook look(ports());
    const QString typed = portField->text();
    // The number is resolved to a device once, here; later screens open that
    // device (see PortState). The choice is kept even if it cannot be opened.
    PortState state = ports().resolve(TypedPortNumber(ports(), typed), typed);
    state.reopen = portState().reopen;
    keepPortState(state);
    link.open(state, LineSettings{});
    adapterWatch.stop();
    portButton->setBackColour(BusyColour());
    startTicks();
}

void ConsoleScreen::speedSliderChanged() {
    speedField->setText(QString::number(speedSlider->value()));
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

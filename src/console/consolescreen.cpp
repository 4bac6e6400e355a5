// The console's layout, start-up, port choice, speed slider, switching, exit and
// receive log.
#include "consolescreen.h"

#include "consolefields.h"

#include "failure.h"
#include "formkit.h"
#include "look.h"
#include "numbers.h"
#include "portmap.h"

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

// The six motor rows of Frame1: names, caption and top of each.
struct MotorRowDesign {
    const char* label;
    const char* caption;
    int top;
    const char* run;
    const char* stop;
    const char* direction;
    const char* distance;
    const char* homeSignal;
    const char* homeDirection;
    const char* homeSpeed;
    const char* home;
};

constexpr MotorRowDesign MotorRowTable[6] = {
    {"Label2", "步进电机一：", 720, "Command2", "Command3", "Combo1", "Text4", "YLtxt", "YFtxt",
     "YStxt", "HLcmd"},
    {"Label3", "步进电机二：", 1560, "Command4", "Command5", "Combo2", "Text5", "ELtxt", "EFtxt",
     "EStxt", "HL1cmd"},
    {"Label4", "步进电机三：", 2400, "Command6", "Command7", "Combo3", "Text6", "SLtxt", "SXtxt",
     "SStxt", "HL2cmd"},
    {"Label9", "步进电机四：", 3240, "Command20", "Command21", "Combo4", "Text8", "ILtxt", "IFtxt",
     "IStxt", "HL3cmd"},
    {"Label14", "步进电机五：", 4080, "Command12", "Command9", "Combo5", "Text9", "WLtxt", "WFtxt",
     "WStxt", "HL4cmd"},
    {"Label23", "步进电机六：", 4920, "Command19", "Command22", "Combo6", "Text15", "Text16",
     "Text17", "Text18", "Command23"},
};

// The header labels above the motor columns.
struct HeaderDesign {
    QLabel* ConsoleScreen::*member;
    const char* name;
    const char* caption;
    int left;
    QColor (*back)();
};

const HeaderDesign HeaderTable[5] = {
    {&ConsoleScreen::Label5, "Label5", "方向选择", 4560, Palette::PaleYellow},
    {&ConsoleScreen::Label8, "Label8", "运行距离", 6360, Palette::Yellow},
    {&ConsoleScreen::Label15, "Label15", "回零信号", 7920, Palette::Yellow},
    {&ConsoleScreen::Label16, "Label16", "回零方向", 9480, Palette::Yellow},
    {&ConsoleScreen::Label17, "Label17", "回零速度", 11040, Palette::Yellow},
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
            PortMap::DescribeChoices();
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

// Refreshes the port field's tooltip each time the operator hovers over it or
// moves into it, so that a port plugged in meanwhile is listed.
class PortHelpRefresher : public QObject {
public:
    PortHelpRefresher(QObject* parent, const class SerialLink& comm)
        : QObject(parent), m_comm(comm) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip || event->type() == QEvent::FocusIn)
            static_cast<QWidget*>(watched)->setToolTip(PortFieldHelp(m_comm));
        return false;
    }

private:
    const class SerialLink& m_comm;
};

} // namespace

// The close box leaves the port to the end of the program.
ConsoleScreen::ConsoleScreen(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent)
    : Screen(host, std::move(line),
             Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint,
             OnClose::KeepPort, parent) {
    setUpWindow("Monitorfrm", QStringLiteral("RS232串口通信控制器（5-6轴）V2.0"), Palette::Lilac(),
                19455, 10725);
    setFont(ScreenFont());
    buildControls();
    describeFields();
    connectHandlers();
    PrepareKeyboard(this);
}

// Accessible names are the fields' labels; number fields say what they accept.
void ConsoleScreen::describeFields() {
    const QString& byte = ByteRange();
    const QString& word = WordRange();
    DescribeField(Text2, QStringLiteral("本站串口号")); // its tooltip lists the ports
    DescribeField(Text1, Caption::StepAngle, QStringLiteral("0～2.55（度）"));
    DescribeField(Text3, Caption::Microsteps, word);
    DescribeField(Text10, Caption::MotorNumber, byte);
    DescribeField(Text14, Caption::Feedback, byte);
    DescribeField(Text11, Caption::StopMode, byte);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MotorRow& row = rows[i];
        // "步进电机一：" and the column's heading.
        const QString motor = U(MotorRowTable[i].caption);
        DescribeField(row.direction, motor + QStringLiteral("方向选择"));
        DescribeField(row.distance, motor + Caption::Distance,
                      QStringLiteral("0～16777215（脉冲数）"));
        DescribeField(row.homeSignal, motor + Caption::HomeSignal, byte);
        DescribeField(row.homeDirection, motor + Caption::HomeDirection, byte);
        DescribeField(row.homeSpeed, motor + Caption::HomeSpeed, word);
        for (QPushButton* button :
             {static_cast<QPushButton*>(row.run), static_cast<QPushButton*>(row.stop),
              static_cast<QPushButton*>(row.home)})
            button->setAccessibleName(motor + button->text());
    }
    DescribeField(HScroll1, QStringLiteral("速度（滑块）"), QStringLiteral("0～3000（RPM）"));
    DescribeField(Text13, Caption::Acceleration, word);
    DescribeField(Text7, Caption::Speed, QStringLiteral("0～3000（RPM）"));
    DescribeField(Text19, Caption::MotorSelect, byte);
    DescribeField(Text20, Caption::AllFeedback, byte);
    DescribeField(List1, QStringLiteral("本界面操作说明"));
}

ConsoleScreen::~ConsoleScreen() = default;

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
    Label11 =
        AddLabel(this, "Label11", QStringLiteral("RS232串口通信数控CNC(5-6轴)-RM4X"),
                 SongFont(21.75, true), {240, 120, 7935, 495}, Palette::Lilac(), Palette::Blue());
    Text12 = addLogBox(this, "Text12", plain, {8280, 120, 11055, 615});

    Frame4 = AddFrame(this, "Frame4", QStringLiteral("串口选择"), f12b, {120, 720, 14175, 1095},
                      Palette::Lilac());
    Frame3 = AddFrame(this, "Frame3", QStringLiteral("步进电机参数设定"), f12b,
                      {120, 1920, 14175, 1335}, Palette::Lilac());
    Frame1 = AddFrame(this, "Frame1", QString(), f12, {120, 3240, 14175, 6135}, Palette::Lilac(),
                      Palette::Red());
    Frame7 = AddFrame(this, "Frame7", QStringLiteral("运行速度(RPM)"), f12b,
                      {120, 9360, 14175, 1095}, Palette::Lilac());
    Frame5 = AddFrame(this, "Frame5", QStringLiteral("13路外部输入测试"), f9b,
                      {14520, 840, 1935, 1335}, Palette::Lilac(), Palette::Red());
    Frame6 = AddFrame(this, "Frame6", QStringLiteral("12路外部输出测试"), f9b,
                      {14520, 2520, 1935, 1335}, Palette::Lilac(), Palette::Red());
    Frame9 = AddFrame(this, "Frame9", QStringLiteral("读状态"), SongFont(14.25, true),
                      {14520, 4200, 1935, 1335}, Palette::Lilac(), Palette::Red());
    Frame8 = AddFrame(this, "Frame8", QStringLiteral("系统启动与停止"), f9b,
                      {14520, 6120, 1935, 4335}, Palette::Lilac(), Palette::Red());
    Frame2 = AddFrame(this, "Frame2", QStringLiteral("本界面操作说明"), f9b,
                      {16560, 840, 2895, 8895}, Palette::Lilac(), Palette::Red());

    // Frame4: port choice and exit.
    Label10 = AddLabel(Frame4, "Label10", QStringLiteral("本站串口号为:"), f1575,
                       {1680, 480, 2175, 375}, Palette::Lilac());
    Text2 = AddText(Frame4, "Text2", QStringLiteral("1"), f1575, {3960, 360, 1335, 495},
                    Palette::Cyan());
    Text2->setToolTip(PortFieldHelp(link));
    Text2->installEventFilter(new PortHelpRefresher(Text2, link));
    Command1 = AddButton(Frame4, "Command1", QStringLiteral("确 定"), f1425b,
                         {5400, 360, 1335, 495}, idle);
    Label12 = AddLabel(Frame4, "Label12", QStringLiteral("精确控制  稳定可靠"), f1575,
                       {6840, 480, 3855, 375}, Palette::Lilac());
    exitcmd = AddButton(Frame4, "exitcmd", QStringLiteral("退 出"), f1575b, {11040, 360, 1095, 495},
                        idle);

    // Frame3: step parameters, stop mode and feedback.
    Label1 = AddLabel(Frame3, "Label1", QStringLiteral("步进角:"), f1575, {1800, 480, 1335, 375},
                      Palette::Lilac());
    Text1 = AddText(Frame3, "Text1", QStringLiteral("1.8"), f1575, {3120, 360, 735, 495},
                    Palette::Cyan());
    Label13 = AddLabel(Frame3, "Label13", QStringLiteral("°"), f1575, {3840, 360, 255, 495},
                       Palette::Lilac());
    Label7 = AddLabel(Frame3, "Label7", QStringLiteral("细分数:"), f1575, {4200, 480, 1335, 375},
                      Palette::Lilac());
    Text3 = AddText(Frame3, "Text3", QStringLiteral("8"), f1575, {5400, 360, 735, 495},
                    Palette::Cyan());
    Command16 = AddButton(Frame3, "Command16", QStringLiteral("确 定"), f1575b,
                          {6480, 360, 1215, 495}, idle);
    Label19 = AddLabel(Frame3, "Label19", QStringLiteral("电机号"), f1575, {8880, 240, 1575, 375},
                       Palette::Lilac());
    Text10 = AddText(Frame3, "Text10", QStringLiteral("1"), plain, {9000, 720, 735, 375}, {},
                     Qt::AlignHCenter);
    Label22 = AddLabel(Frame3, "Label22", QStringLiteral("急停/到位反馈命令"), f9b,
                       {10080, 360, 1815, 375}, Palette::Lilac());
    Text14 = AddText(Frame3, "Text14", QStringLiteral("0"), plain, {11880, 240, 735, 375});
    Command18 = AddSystemButton(Frame3, "Command18", QStringLiteral("确定"), f1575b,
                                {12840, 240, 1095, 375});
    Label18 = AddLabel(Frame3, "Label18", QStringLiteral("停止模式"), f1575,
                       {10320, 720, 1575, 375}, Palette::Lilac());
    Text11 = AddText(Frame3, "Text11", QStringLiteral("0"), plain, {11880, 720, 735, 375});
    Command13 = AddSystemButton(Frame3, "Command13", QStringLiteral("确定"), f1575b,
                                {12840, 720, 1095, 375});

    // Frame1: the headers and the six motor rows.
    const QFont f15b = SongFont(15, true);
    for (const HeaderDesign& h : HeaderTable)
        this->*h.member =
            AddLabel(Frame1, h.name, U(h.caption), f15b, {h.left, 240, 1335, 375}, h.back());

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MotorRowDesign& d = MotorRowTable[i];
        MotorRow& row = rows[i];
        row.label = AddLabel(Frame1, d.label, U(d.caption), f12, {240, d.top + 120, 1455, 375},
                             WindowBackground(), WindowText());
        row.run = AddButton(Frame1, d.run, QStringLiteral("运 行"), f1575b,
                            {1920, d.top, 1095, 495}, Palette::Green());
        row.stop = AddButton(Frame1, d.stop, QStringLiteral("停 止"), f1575b,
                             {3120, d.top, 1095, 495}, Palette::Pink());
        row.direction = new QComboBox(Frame1);
        Place(row.direction, d.direction, f1575, {4320, d.top, 1815, 435});
        row.direction->setEditable(true);
        row.direction->setInsertPolicy(QComboBox::NoInsert);
        QPalette palette = row.direction->palette();
        palette.setColor(QPalette::Base, Palette::Cyan());
        palette.setColor(QPalette::Text, QApplication::palette().text().color());
        row.direction->setPalette(palette);
        row.distance = AddText(Frame1, d.distance, QStringLiteral("1600"), f1575,
                               {6360, d.top, 1335, 435}, Palette::Cyan());
        row.homeSignal = AddText(Frame1, d.homeSignal, QStringLiteral("0"), f1575,
                                 {7920, d.top, 1335, 435}, Palette::Orange());
        row.homeDirection = AddText(Frame1, d.homeDirection, QStringLiteral("0"), f1575,
                                    {9480, d.top, 1335, 435}, Palette::Orange());
        row.homeSpeed = AddText(Frame1, d.homeSpeed, QStringLiteral("0"), f1575,
                                {11040, d.top, 1335, 435}, Palette::Orange());
        row.home = AddButton(Frame1, d.home, QStringLiteral("回 零"), f1575b,
                             {12600, d.top, 1335, 495}, idle);
    }
    Command8 = AddButton(Frame1, "Command8", QStringLiteral("确 定"), f1575b,
                         {6360, 5520, 1335, 495}, idle);

    // Frame7: speed and acceleration.
    HScroll1 = new QScrollBar(Qt::Horizontal, Frame7);
    Place(HScroll1, "HScroll1", plain, {240, 480, 5535, 255});
    HScroll1->setRange(0, 3000);
    HScroll1->setValue(100);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    // The value changes when a drag of the thumb ends, not on every pixel of it.
    HScroll1->setTracking(false);
    Label20 =
        AddLabel(Frame7, "Label20", QStringLiteral("加减频率："), f1425, {6360, 480, 1455, 375});
    Text13 = AddText(Frame7, "Text13", QStringLiteral("50"), f1575, {7920, 360, 1335, 495},
                     Palette::Cyan());
    Label21 = AddLabel(Frame7, "Label21", QStringLiteral("速度："), f1575, {9840, 480, 855, 375});
    Text7 = AddText(Frame7, "Text7", QString(), f1575, {10800, 360, 1455, 495}, Palette::Cyan());
    Command15 = AddButton(Frame7, "Command15", QStringLiteral("确 定"), f1575b,
                          {12480, 360, 1455, 495}, idle);

    // Frames 5, 6 and 9: the switches to the other screens.
    constexpr Twips switchButton{120, 480, 1575, 615};
    Srcmd = AddButton(Frame5, "Srcmd", QStringLiteral("输入测试"), f1575b, switchButton, idle);
    Sccmd = AddButton(Frame6, "Sccmd", QStringLiteral("输出测试"), f1575b, switchButton, idle);
    Command17 =
        AddButton(Frame9, "Command17", QStringLiteral("读状态"), f1575b, switchButton, idle);

    // Frame8: whole-system commands.
    const QColor violet = Palette::Violet();
    Label24 = SetUpLabel(new TightWrapLabel(QStringLiteral("3或5电机选择"), Frame8), "Label24",
                         plain, {240, 360, 615, 375}, violet);
    Label24->setWordWrap(true);
    Text19 = AddText(Frame8, "Text19", QStringLiteral("0"), plain, {1080, 360, 735, 375}, {},
                     Qt::AlignHCenter);
    Label25 =
        SetUpLabel(new TightWrapLabel(QStringLiteral("全部控制指令时，急停/到位反馈命令"), Frame8),
                   "Label25", plain, {240, 840, 735, 975}, violet);
    Label25->setWordWrap(true);
    Text20 = AddText(Frame8, "Text20", QStringLiteral("0"), plain, {1080, 1080, 735, 375}, {},
                     Qt::AlignHCenter);
    Stcmd = AddButton(Frame8, "Stcmd", QStringLiteral("全部运行"), f1575b, {240, 1920, 1455, 615},
                      idle);
    Ticmd = AddButton(Frame8, "Ticmd", QStringLiteral("全部停止"), f1575b, {240, 2760, 1455, 615},
                      idle);
    Command14 = AddButton(Frame8, "Command14", QStringLiteral("参数保存"), f1575b,
                          {240, 3600, 1455, 615}, idle);

    // Frame2: the operating notes.
    List1 = new QListWidget(Frame2);
    Place(List1, "List1", f9b, {120, 240, 2655, 8520});
    QPalette listPalette = List1->palette();
    listPalette.setColor(QPalette::Base, Palette::Cyan());
    listPalette.setColor(QPalette::Text, QApplication::palette().text().color());
    List1->setPalette(listPalette);
}

void ConsoleScreen::connectHandlers() {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int motor = int(i) + 1;
        on(rows[i].run, &QPushButton::clicked, &ConsoleScreen::Run_Click, motor);
        on(rows[i].stop, &QPushButton::clicked, &ConsoleScreen::Stop_Click, motor);
        on(rows[i].home, &QPushButton::clicked, &ConsoleScreen::Home_Click, motor);
    }
    for (const auto& [button, handler] : {
             std::pair{static_cast<QPushButton*>(Command1), &ConsoleScreen::Command1_Click},
             {exitcmd, &ConsoleScreen::exitcmd_Click},
             {Command17, &ConsoleScreen::Command17_Click},
             {Srcmd, &ConsoleScreen::Srcmd_Click},
             {Sccmd, &ConsoleScreen::Sccmd_Click},
             {Stcmd, &ConsoleScreen::Stcmd_Click},
             {Ticmd, &ConsoleScreen::Ticmd_Click},
             {Command14, &ConsoleScreen::Command14_Click},
             {Command13, &ConsoleScreen::Command13_Click},
             {Command18, &ConsoleScreen::Command18_Click},
             {Command16, &ConsoleScreen::Command16_Click},
             {Command8, &ConsoleScreen::Command8_Click},
             {Command15, &ConsoleScreen::Command15_Click},
         })
        on(button, &QPushButton::clicked, handler);

    on(HScroll1, &QScrollBar::valueChanged, &ConsoleScreen::HScroll1_Change);
    on(&CaseTimer, &QTimer::timeout, &ConsoleScreen::CaseTimer_Timer);
    homePause.setSingleShot(true);
    homePause.setTimerType(Qt::PreciseTimer); // never early: the pause is at least its length
    on(&homePause, &QTimer::timeout, &ConsoleScreen::homePause_Timer);
    // A lost line leaves the port closed: the port button no longer shows it open.
    connect(&link, &SerialLink::failed, this, [this] { Command1->setBackColour(IdleColour()); });
}

void ConsoleScreen::load() {
    CentreWindow(this);
    Guarded(reporter, [&] {
        ConfigurePort(link);
        CaseTimer.stop();
        if (portChoice().reopen)
            reopenPort();
    });
    // The rest does not depend on the port: a console whose port could not be
    // reopened still comes up usable, port closed, ready for a new choice.
    for (const MotorRow& row : rows) {
        for (const char* item : DirectionItems)
            row.direction->addItem(U(item));
    }
    for (const MotorRow& row : rows)
        row.direction->setCurrentText(U(DirectionItems[0]));
    Text7->setText(QString::number(HScroll1->value()));
    ConsoleStep = 0;
    for (const char* line : NoteLines)
        List1->addItem(U(line));
    setLoaded();
}

// After a secondary screen had the port: take it back without the operator.
void ConsoleScreen::reopenPort() {
    takeBackPort();
    Command1->setBackColour(BusyColour());
}

void ConsoleScreen::unload() {
    Screen::unload();
    homePause.stop();
    pendingHomes.clear();
    hide();
}

void ConsoleScreen::Command1_Click() {
    Text2->setToolTip(PortFieldHelp(link));
    const QString typed = Text2->text();
    const std::int16_t n = RoundToInt16(TextNumber(typed), QStringLiteral("本站串口号"));
    if (PortMap::DeviceFor(n).isEmpty())
        throw Failure(Failure::Kind::Port, PortMap::NoSuchPortText(n, typed));
    link.setCommPort(n);
    // The number is resolved to a device once, here; later screens open that
    // device (see PortChoice).
    keepPortChoice({n, link.resolveDevice(), portChoice().reopen});
    link.setPortOpen(true);
    Command1->setBackColour(BusyColour());
    CaseTimer.start();
}

void ConsoleScreen::HScroll1_Change() {
    Text7->setText(QString::number(HScroll1->value()));
}

void ConsoleScreen::Command17_Click() {
    leaveFor(ScreenId::Status);
}

void ConsoleScreen::Srcmd_Click() {
    leaveFor(ScreenId::IoTest);
}

void ConsoleScreen::Sccmd_Click() {
    leaveFor(ScreenId::IoTest);
}

void ConsoleScreen::exitcmd_Click() {
    // Nothing is sent; the port is released as the program ends.
    QCoreApplication::quit();
}

void ConsoleScreen::Text12_Click() {
    clearReceiveLog();
}

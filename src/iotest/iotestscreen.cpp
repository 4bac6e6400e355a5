#include "iotestscreen.h"

#include "formkit.h"
#include "frames.h"
#include "look.h"
#include "numbers.h"
#include "scanstep.h"

namespace {

constexpr int ScanIntervalMs = 80; // after the first release on SDcmd
constexpr int StartIntervalMs = 50;

// One input: its box and the label left of it, places inside Frame1.
struct InputPlace {
    QLineEdit* IoTestScreen::*box;
    const char* boxName;
    int boxLeft, boxTop;
    QLabel* IoTestScreen::*label;
    const char* labelName;
    const char* caption;
    Twips labelAt;
};

constexpr InputPlace InputPlaces[] = {
    {&IoTestScreen::YN1txt,
     "YN1txt",
     840,
     360,
     &IoTestScreen::Label2,
     "Label2",
     "1:",
     {360, 360, 495, 495}},
    {&IoTestScreen::YN2txt,
     "YN2txt",
     2280,
     360,
     &IoTestScreen::Label3,
     "Label3",
     "2:",
     {1800, 360, 495, 495}},
    {&IoTestScreen::YN3txt,
     "YN3txt",
     3720,
     360,
     &IoTestScreen::Label4,
     "Label4",
     "3:",
     {3240, 360, 495, 495}},
    {&IoTestScreen::YN4txt,
     "YN4txt",
     5160,
     360,
     &IoTestScreen::Label5,
     "Label5",
     "4:",
     {4680, 360, 495, 495}},
    {&IoTestScreen::YN5txt,
     "YN5txt",
     6720,
     360,
     &IoTestScreen::Label6,
     "Label6",
     "5:",
     {6240, 360, 495, 495}},
    {&IoTestScreen::YN6txt,
     "YN6txt",
     840,
     1200,
     &IoTestScreen::Label7,
     "Label7",
     "6:",
     {360, 1200, 495, 495}},
    {&IoTestScreen::YN7txt,
     "YN7txt",
     2280,
     1200,
     &IoTestScreen::Label8,
     "Label8",
     "7:",
     {1800, 1200, 495, 495}},
    {&IoTestScreen::YN8txt,
     "YN8txt",
     3720,
     1200,
     &IoTestScreen::Label9,
     "Label9",
     "8:",
     {3240, 1200, 495, 495}},
    {&IoTestScreen::YN9txt,
     "YN9txt",
     5160,
     1200,
     &IoTestScreen::Label10,
     "Label10",
     "9:",
     {4680, 1200, 495, 495}},
    {&IoTestScreen::YN10txt,
     "YN10txt",
     6720,
     1200,
     &IoTestScreen::Label11,
     "Label11",
     "10:",
     {6000, 1200, 615, 495}},
    {&IoTestScreen::YN11txt,
     "YN11txt",
     840,
     2040,
     &IoTestScreen::Label12,
     "Label12",
     "11:",
     {240, 2040, 615, 495}},
    {&IoTestScreen::YN12txt,
     "YN12txt",
     2280,
     2040,
     &IoTestScreen::Label13,
     "Label13",
     "12:",
     {1680, 2040, 615, 615}},
    {&IoTestScreen::YN13txt,
     "YN13txt",
     3720,
     2040,
     &IoTestScreen::Label14,
     "Label14",
     "13:",
     {3120, 2040, 615, 615}},
};
static_assert(std::size(InputPlaces) == ScanSteps::InputCount);

// The buttons' font; bare boxes show states, framed ones take numbers.
QFont ButtonFont() {
    return SongFont(15.75, true);
}

} // namespace

IoTestScreen::IoTestScreen(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent)
    // Fixed single border: a caption and a close box, no minimise or maximise box.
    : Screen(host, std::move(line),
             Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
             OnClose::ReleasePort, parent) {
    resyncOncePerVisit();
    buildControls();
    describeFields();
    connectHandlers();
    PrepareKeyboard(this);
    CaseTimer.setInterval(StartIntervalMs); // disabled until load
}

IoTestScreen::~IoTestScreen() = default;

void IoTestScreen::buildControls() {
    setUpWindow("Xtkzfrm", QStringLiteral("智能(四-五)轴步进电机控制系统"), Palette::Lilac(), 7980,
                6690);
    // Labels stand centred in the height of their box.
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const QFont heading = SongFont(21.75, true);
    const QFont frameFont = SongFont(9, true);

    Label1 = AddLabel(this, "Label1", QStringLiteral("外部输入信号(L1-L13)测试"), heading,
                      {1440, 240, 5775, 495}, {}, Palette::Blue(), left);

    Frame1 = AddFrame(
        this, "Frame1",
        QStringLiteral("13个输入点，按下面测试按钮，若输入无效，显示OF，若输入有效，显示ON"),
        frameFont, {240, 840, 7575, 2775});

    const QFont labelFont = SongFont(21.75);
    for (std::size_t i = 0; i < std::size(InputPlaces); ++i) {
        const InputPlace& place = InputPlaces[i];
        this->*place.label = AddLabel(Frame1, place.labelName, QString::fromUtf8(place.caption),
                                      labelFont, place.labelAt, {}, {}, left);
        QLineEdit* box = AddText(Frame1, place.boxName, QStringLiteral("OF"), heading,
                                 {place.boxLeft, place.boxTop, 615, 495}, Palette::Red(),
                                 Qt::AlignCenter, TextFrame::Bare);
        // Only the first box can be typed into; the others only show states.
        box->setReadOnly(i != 0);
        this->*place.box = box;
        inputBoxes[i] = box;
    }

    SDcmd = AddButton(Frame1, "SDcmd", QStringLiteral("确定测试"), ButtonFont(),
                      {4920, 2040, 1815, 615}, IdleColour());

    Label15 = AddLabel(this, "Label15", QStringLiteral("外部输出信号(Y1-Y12)测试"), heading,
                       {1200, 3720, 5775, 495}, {}, Palette::Blue(), left);

    Frame2 = AddFrame(this, "Frame2", QStringLiteral("设定输出信号Y1-Y12，0-OF,1-ON"), frameFont,
                      {240, 4200, 7575, 1455});

    const QFont fieldFont = SongFont(15.75);
    Sctxt = AddText(Frame2, "Sctxt", QStringLiteral("0"), fieldFont, {480, 600, 1335, 495},
                    Palette::Cyan(), Qt::AlignCenter, TextFrame::Thin);
    Ovtxt = AddText(Frame2, "Ovtxt", QStringLiteral("OF"), heading, {1800, 600, 615, 495},
                    Palette::Red(), Qt::AlignCenter, TextFrame::Bare);
    Ovtxt->setReadOnly(true);
    Ortxt = AddText(Frame2, "Ortxt", QStringLiteral("0"), fieldFont, {2400, 600, 855, 495},
                    Palette::Cyan(), Qt::AlignCenter, TextFrame::Thin);
    Sacmd = AddButton(Frame2, "Sacmd", QStringLiteral("确定测试"), ButtonFont(),
                      {3720, 600, 1815, 615}, IdleColour());
    Bacmd = AddButton(Frame2, "Bacmd", QStringLiteral("返 回"), ButtonFont(),
                      {5880, 600, 1335, 615}, IdleColour());

    Text1 = addLogBox(this, "Text1", font(), {360, 5880, 7215, 615});
}

// Accessible names are the fields' labels; number fields say what they accept.
void IoTestScreen::describeFields() {
    for (std::size_t i = 0; i < std::size(InputPlaces); ++i)
        DescribeField(inputBoxes[i], QStringLiteral("输入点 %1").arg(i + 1));
    DescribeField(Sctxt, QStringLiteral("输出号"), QStringLiteral("0～255（输出点 1～12）"));
    DescribeField(Ovtxt, QStringLiteral("输出状态显示"));
    DescribeField(Ortxt, QStringLiteral("输出状态"), QStringLiteral("0～255（0 为 OF，1 为 ON）"));
    // The scan button acts on the mouse's press and release only.
    SDcmd->setToolTip(QStringLiteral("按住鼠标左键开始测试输入点，松开后停止（不响应键盘）"));
}

void IoTestScreen::connectHandlers() {
    // SDcmd acts on the press and the release of a mouse button only, never on a
    // click, so the scan cannot be started from the keyboard.
    on(SDcmd, &ColourButton::mouseDown, &IoTestScreen::SDcmd_MouseDown);
    on(SDcmd, &ColourButton::mouseUp, &IoTestScreen::SDcmd_MouseUp);
    on(Sacmd, &QPushButton::clicked, &IoTestScreen::Sacmd_Click);
    on(Bacmd, &QPushButton::clicked, &IoTestScreen::Bacmd_Click);
    // A request that cannot go out is reported once, not on every tick.
    on(&CaseTimer, &QTimer::timeout, m_scanFailures, &IoTestScreen::CaseTimer_Timer);
}

void IoTestScreen::load() {
    takeOverPort();
    ScanStep = ScanSteps::Idle;
}

void IoTestScreen::SDcmd_MouseDown() {
    ScanStep = ScanSteps::FirstRequest;
    m_scanFailures.clear();
    SDcmd->setBackColour(BusyColour());
}

void IoTestScreen::SDcmd_MouseUp() {
    SDcmd->setBackColour(IdleColour());
    CaseTimer.setInterval(ScanIntervalMs);
    resetInputBoxes();
}

void IoTestScreen::CaseTimer_Timer() {
    // A request that cannot go out (the port is closed) stays due and is tried
    // again on every tick; the operator is told once, not on every tick.
    const ScanSteps::Row& row = ScanSteps::RowFor(ScanStep);
    if (row.tickInput != 0) {
        link.send(Frames::ReadInput({row.tickInput, QStringLiteral("输入号")}));
        m_scanFailures.clear();
    }
    ScanStep = row.afterTick;
}

void IoTestScreen::ReplyStage(const ReplyBytes& reply) {
    const ScanSteps::Row& row = ScanSteps::RowFor(ScanStep);
    if (row.replyInput != 0)
        showInputState(row.replyInput, reply.at(Protocol::Pos::D1));
    ScanStep = row.afterReply;
    if (ScanStep == ScanSteps::OutputSent)
        Sacmd->setBackColour(IdleColour());
}

void IoTestScreen::showInputState(int input, std::optional<std::uint8_t> state) {
    // 1 is active, 0 inactive; any other value, or no byte 6 at all, leaves the
    // box as it was.
    QLineEdit* box = inputBoxes[std::size_t(input - 1)];
    if (state == std::uint8_t(1))
        box->setText(QStringLiteral("ON"));
    else if (state == std::uint8_t(0))
        box->setText(QStringLiteral("OF"));
}

void IoTestScreen::resetInputBoxes() {
    for (QLineEdit* box : inputBoxes)
        box->setText(QStringLiteral("OF"));
}

void IoTestScreen::Sacmd_Click() {
    const QString outputField = QStringLiteral("输出号");
    const QString stateField = QStringLiteral("输出状态");
    const std::int16_t output = RoundToInt16(TextNumber(Sctxt->text()), outputField, ByteRange());
    const std::int16_t state = RoundToInt16(TextNumber(Ortxt->text()), stateField, ByteRange());
    // A command the frame cannot carry is refused before anything changes:
    // the button keeps its colour and Ovtxt its text.
    ToByte(output, outputField);
    ToByte(state, stateField);

    Sacmd->setBackColour(BusyColour());
    if (state == 0)
        Ovtxt->setText(QStringLiteral("OF"));
    else if (state == 1)
        Ovtxt->setText(QStringLiteral("ON"));
    link.send(Frames::WriteOutput({output, outputField}, {state, stateField},
                                  {0, QStringLiteral("附加值")}));
    ScanStep = ScanSteps::OutputSent;
}

void IoTestScreen::Bacmd_Click() {
    leaveFor(ScreenId::Console);
}

void IoTestScreen::Text1_Click() {
    clearReceiveLog();
}

#include "iotestscreen.h"

#include "formkit.h"
#include "frames.h"
#include "look.h"
#include "numbers.h"

#include "scanstep.h"
#include "words.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

constexpr int ScanIntervalMs = 80; // after the first release on SDcmd
constexpr int StartIntervalMs = 50;

// One input: its box and the label left of it, places inside the input frame.
struct InputPlace {
    const char* boxName;
    int boxLeft, boxTop;
    const char* labelName;
    const char* caption;
    Twips labelAt;
};

constexpr InputPlace InputPlaces[] = {
    {"YN1txt", 840, 360, "Label2", "1:", {360, 360, 495, 495}},
    {"YN2txt", 2280, 360, "Label3", "2:", {1800, 360, 495, 495}},
    {"YN3txt", 3720, 360, "Label4", "3:", {3240, 360, 495, 495}},
    {"YN4txt", 5160, 360, "Label5", "4:", {4680, 360, 495, 495}},
    {"YN5txt", 6720, 360, "Label6", "5:", {6240, 360, 495, 495}},
    {"YN6txt", 840, 1200, "Label7", "6:", {360, 1200, 495, 495}},
    {"YN7txt", 2280, 1200, "Label8", "7:", {1800, 1200, 495, 495}},
    {"YN8txt", 3720, 1200, "Label9", "8:", {3240, 1200, 495, 495}},
    {"YN9txt", 5160, 1200, "Label10", "9:", {4680, 1200, 495, 495}},
    {"YN10txt", 6720, 1200, "Label11", "10:", {6000, 1200, 615, 495}},
    {"YN11txt", 840, 2040, "Label12", "11:", {240, 2040, 615, 495}},
    {"YN12txt", 2280, 2040, "Label13", "12:", {1680, 2040, 615, 615}},
    {"YN13txt", 3720, 2040, "Label14", "13:", {3120, 2040, 615, 615}},
};
static_assert(std::size(InputPlaces) == ScanSteps::InputCount);
// The scan reads the inputs whose states the input status word carries.
static_assert(ScanSteps::InputCount ==
              Protocol::StatusPointCount(Protocol::CommandId::InputStatus));

// The buttons' font; bare boxes show states, framed ones take numbers.
QFont ButtonFont() {
    return SongFont(15.75, true);
}

// The screen's field table: the number fields of the output test, which look
// alike (cyan, centred, a thin frame), and what their tooltips add after the
// range.
FieldRow OutputTestField(const char* name, const char* key, Twips at, const char* note) {
    return {name,
            key,
            {FieldRule::Reading::Rounded, 0, 255, 1, note},
            at,
            "0",
            15.75,
            Palette::Cyan,
            Qt::AlignCenter,
            TextFrame::Thin};
}
const FieldRow FieldTable[] = {
    OutputTestField("Sctxt", "output", {480, 600, 1335, 495},
                    QT_TRANSLATE_NOOP("FieldNotes", "（输出点 1～12）")),
    OutputTestField("Ortxt", "output_state", {2400, 600, 855, 495},
                    QT_TRANSLATE_NOOP("FieldNotes", "（0 为 OF，1 为 ON）")),
};
const FieldRow& OutputField = FieldTable[0];
const FieldRow& OutputStateField = FieldTable[1];

// The value of a row that only the controller's answer carries.
constexpr const Protocol::DataValue& ReplyOnlyValue(const Protocol::CommandRow& row) {
    for (const Protocol::DataValue& value : row.data)
        if (value.replyOnly)
            return value;
    return row.data[0];
}
// The state of the input a read-input request names, in the answer: one byte
// (1 active, 0 inactive).
constexpr const Protocol::DataValue& InputState =
    ReplyOnlyValue(Protocol::Row(Protocol::CommandId::ReadInput));
static_assert(InputState.replyOnly && InputState.width == Protocol::Width::Byte);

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
    setUpWindow("Xtkzfrm", tr("智能(四-五)轴步进电机控制系统"), Palette::Lilac(), 7980, 6690);
    // Labels stand centred in the height of their box.
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const QFont heading = SongFont(21.75, true);
    const QFont frameFont = SongFont(9, true);

    const QString inputHeading = tr("外部输入信号(L1-L13)测试");
    GiveLongForm(AddLabel(this, "Label1", inputHeading, heading, {1440, 240, 5775, 495}, {},
                          Palette::Blue(), left),
                 inputHeading, tr("外部输入信号(L1-L13)测试", "long form"));

    QGroupBox* inputFrame = AddFrame(
        this, "Frame1", tr("13个输入点，按下面测试按钮，若输入无效，显示OF，若输入有效，显示ON"),
        frameFont, {240, 840, 7575, 2775});

    const QFont labelFont = SongFont(21.75);
    for (std::size_t i = 0; i < std::size(InputPlaces); ++i) {
        const InputPlace& place = InputPlaces[i];
        AddLabel(inputFrame, place.labelName, QString::fromUtf8(place.caption), labelFont,
                 place.labelAt, {}, {}, left);
        QLineEdit* box = AddText(inputFrame, place.boxName, QStringLiteral("OF"), heading,
                                 {place.boxLeft, place.boxTop, 615, 495}, Palette::Red(),
                                 Qt::AlignCenter, TextFrame::Bare);
        // Only the first box can be typed into; the others only show states.
        box->setReadOnly(i != 0);
        inputBoxes[i] = box;
    }

    scanButton = AddButton(inputFrame, "SDcmd", tr("确定测试"), ButtonFont(),
                           {4920, 2040, 1815, 615}, IdleColour());

    const QString outputHeading = tr("外部输出信号(Y1-Y12)测试");
    GiveLongForm(AddLabel(this, "Label15", outputHeading, heading, {1200, 3720, 5775, 495}, {},
                          Palette::Blue(), left),
                 outputHeading, tr("外部输出信号(Y1-Y12)测试", "long form"));

    QGroupBox* outputFrame = AddFrame(this, "Frame2", tr("设定输出信号Y1-Y12，0-OF,1-ON"),
                                      frameFont, {240, 4200, 7575, 1455});

    outputField = AddField(outputFrame, OutputField);
    outputStateShown =
        AddText(outputFrame, "Ovtxt", QStringLiteral("OF"), heading, {1800, 600, 615, 495},
                Palette::Red(), Qt::AlignCenter, TextFrame::Bare);
    outputStateShown->setReadOnly(true);
    outputStateField = AddField(outputFrame, OutputStateField);
    outputButton = AddButton(outputFrame, "Sacmd", tr("确定测试"), ButtonFont(),
                             {3720, 600, 1815, 615}, IdleColour());
    on(AddButton(outputFrame, "Bacmd", tr("返 回"), ButtonFont(), {5880, 600, 1335, 615},
                 IdleColour()),
       &QPushButton::clicked, &IoTestScreen::backButtonClicked);

    addLogBox(this, "Text1", font(), {360, 5880, 7215, 615});
}

// Accessible names are the fields' labels; the number fields are described
// as the form kit makes them (their rows' keys, the range and the note).
void IoTestScreen::describeFields() {
    for (std::size_t i = 0; i < std::size(InputPlaces); ++i)
        DescribeField(inputBoxes[i], tr("输入点 %1").arg(i + 1));
    DescribeField(outputStateShown, tr("输出状态显示"));
    // The two buttons share a caption: their names say what each tests.
    scanButton->setAccessibleName(tr("确定测试：外部输入信号(L1-L13)"));
    outputButton->setAccessibleName(tr("确定测试：外部输出信号(Y1-Y12)"));
    // What a press and a release do (the mouse's or Space's), as the scan does it.
    const QString scanHelp = tr("按下（鼠标任一键，或有焦点时按住空格键）即依次读取输入点 1～13；"
                                "松开时 13 个框都先显示“OF”，松开后收到的回答再显示各点的状态，"
                                "所以短按一下即可看到全部 13 个输入点。");
    scanButton->setToolTip(scanHelp);
    scanButton->setAccessibleDescription(scanHelp);
}

void IoTestScreen::connectHandlers() {
    // The scan button acts on the press and the release of a mouse button, or of
    // Space held on it (ColourButton), never on a click.
    on(scanButton, &ColourButton::mouseDown, &IoTestScreen::scanButtonPressed);
    on(scanButton, &ColourButton::mouseUp, &IoTestScreen::scanButtonReleased);
    on(outputButton, &QPushButton::clicked, &IoTestScreen::outputButtonClicked);
    // A request that cannot go out is reported once, not on every tick.
    setTickGate(m_scanFailures);
}

void IoTestScreen::load() {
    takeOverPort();
    ScanStep = ScanSteps::Idle;
}

void IoTestScreen::scanButtonPressed() {
    ScanStep = ScanSteps::FirstRequest;
    m_scanFailures.clear();
    scanButton->setBackColour(BusyColour());
}

void IoTestScreen::scanButtonReleased() {
    scanButton->setBackColour(IdleColour());
    setTickPeriod(ScanIntervalMs);
    resetInputBoxes();
}

void IoTestScreen::CaseTimer_Timer() {
    // A request that cannot go out (the port is closed) stays due and is tried
    // again on every tick; the operator is told once, not on every tick.
    const ScanSteps::Row& row = ScanSteps::RowFor(ScanStep);
    if (row.tickInput != 0) {
        link.send(Frames::ReadInput({row.tickInput, QStringLiteral("input")}));
        m_scanFailures.clear();
    }
    ScanStep = row.afterTick;
}

// A request is due at the next tick; a scan waiting for an input's state
// needs none.
bool IoTestScreen::tickDue() const {
    return ScanSteps::RowFor(ScanStep).tickInput != 0;
}

void IoTestScreen::ReplyStage(const ReplyBytes& reply) {
    const ScanSteps::Row& row = ScanSteps::RowFor(ScanStep);
    if (row.replyInput != 0)
        showInputState(row.replyInput, reply.at(InputState.pos));
    ScanStep = row.afterReply;
    if (ScanStep == ScanSteps::OutputSent)
        outputButton->setBackColour(IdleColour());
}

void IoTestScreen::showInputState(int input, std::optional<std::uint8_t> state) {
    // 1 is active, 0 inactive; any other value, or a read too short to hold
    // the state, leaves the box as it was. "ON" and "OF" are the panel's own
    // words, the same in every language.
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

void IoTestScreen::outputButtonClicked() {
    // A command the frame cannot carry is refused before anything changes: the
    // button keeps its colour and the state display its text.
    const FieldNumber outputNumber = ConvertField(OutputField, outputField);
    const FieldNumber stateNumber = ConvertField(OutputStateField, outputStateField);
    const auto output = std::int16_t(CheckField(OutputField, outputNumber));
    const auto state = std::int16_t(CheckField(OutputStateField, stateNumber));

    outputButton->setBackColour(BusyColour());
    if (state == 0)
        outputStateShown->setText(QStringLiteral("OF"));
    else if (state == 1)
        outputStateShown->setText(QStringLiteral("ON"));
    link.send(Frames::WriteOutput({output, QString::fromUtf8(OutputField.key)},
                                  {state, QString::fromUtf8(OutputStateField.key)},
                                  {0, QStringLiteral("extra")}));
    ScanStep = ScanSteps::OutputSent;
}

// What the screen waits for ends: the scan asks for no further input and takes
// no reply for one, and an output's answer is no longer awaited.
void IoTestScreen::endWaiting() {
    if (ScanStep == ScanSteps::Idle)
        return;
    if (ScanStep == ScanSteps::OutputSent)
        outputButton->setBackColour(IdleColour());
    else
        scanButton->setBackColour(IdleColour());
    ScanStep = ScanSteps::Idle;
}

void IoTestScreen::stopAll() {
    endWaiting();
    Screen::stopAll();
}

void IoTestScreen::lineLost() {
    endWaiting();
}

void IoTestScreen::backButtonClicked() {
    leaveFor(ScreenId::Console);
}

void IoTestScreen::receiveLogClicked() {
    clearReceiveLog();
}

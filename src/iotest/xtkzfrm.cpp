/*
 * Runs a test screen for thirteen inputs and one output at a time over a serial line. Timer ticks
 * send the input requests and the port's receive event takes the replies; both look up ScanStep in
 * the ScanSteps table, act on that row and store the step it names. An input is therefore asked
 * for only once the reply to the one before has moved the step on. Output commands use the same
 * ScanStep, so sending one ends a running scan. The handlers do nothing until load() has run, nor
 * after unload().
 */
#include "xtkzfrm.h"

#include "fieldaccess.h"

#include "look.h"
#include "module1.h"
#include "numbers.h"
#include "scanstep.h"

#include <QCloseEvent>
#include <QPalette>

namespace {

constexpr int ScanIntervalMs = 80; // after the first release on SDcmd
constexpr int StartIntervalMs = 50;

const QColor ScreenBack(0xC0, 0xC0, 0xFF);
const QColor FieldBack(0x00, 0xFF, 0xFF);
// The indicator boxes keep this colour in both states; only their text, ON or OF, changes.
const QColor IndicatorBack(0xFF, 0x00, 0x00);
const QColor HeadingText(0x00, 0x00, 0xFF);

// One input: its box and the label left of it, places inside Frame1.
struct InputPlace {
    // A pointer to member lets one loop fill the named widget members as well as the inputBoxes
    // array.
    QLineEdit* Xtkzfrm::*box;
    int boxLeft, boxTop;
    QLabel* Xtkzfrm::*label;
    const char* caption;
    int labelLeft, labelTop, labelWidth, labelHeight;
};

// Rows must stay in input order: row i becomes inputBoxes[i] and stands for input i + 1. A reply
// for input 10 is shown in inputBoxes[9], which is YN10txt.
constexpr InputPlace InputPlaces[] = {
    {&Xtkzfrm::YN1txt, 840, 360, &Xtkzfrm::Label2, "1:", 360, 360, 495, 495},
    {&Xtkzfrm::YN2txt, 2280, 360, &Xtkzfrm::Label3, "2:", 1800, 360, 495, 495},
    {&Xtkzfrm::YN3txt, 3720, 360, &Xtkzfrm::Label4, "3:", 3240, 360, 495, 495},
    {&Xtkzfrm::YN4txt, 5160, 360, &Xtkzfrm::Label5, "4:", 4680, 360, 495, 495},
    {&Xtkzfrm::YN5txt, 6720, 360, &Xtkzfrm::Label6, "5:", 6240, 360, 495, 495},
    {&Xtkzfrm::YN6txt, 840, 1200, &Xtkzfrm::Label7, "6:", 360, 1200, 495, 495},
    {&Xtkzfrm::YN7txt, 2280, 1200, &Xtkzfrm::Label8, "7:", 1800, 1200, 495, 495},
    {&Xtkzfrm::YN8txt, 3720, 1200, &Xtkzfrm::Label9, "8:", 3240, 1200, 495, 495},
    {&Xtkzfrm::YN9txt, 5160, 1200, &Xtkzfrm::Label10, "9:", 4680, 1200, 495, 495},
    {&Xtkzfrm::YN10txt, 6720, 1200, &Xtkzfrm::Label11, "10:", 6000, 1200, 615, 495},
    {&Xtkzfrm::YN11txt, 840, 2040, &Xtkzfrm::Label12, "11:", 240, 2040, 615, 495},
    {&Xtkzfrm::YN12txt, 2280, 2040, &Xtkzfrm::Label13, "12:", 1680, 2040, 615, 615},
    {&Xtkzfrm::YN13txt, 3720, 2040, &Xtkzfrm::Label14, "13:", 3120, 2040, 615, 615},
};
// The scan table yields input numbers up to InputCount and showInputState indexes the boxes with
// them, so both counts have to change together.
static_assert(std::size(InputPlaces) == ScanSteps::InputCount);

QLabel* MakeLabel(QWidget* parent, const QString& caption, const QFont& font) {
    auto* label = new QLabel(caption, parent);
    label->setFont(font);
    return label;
}

// A text box: text centred, the given back colour; borderless ones have no frame.
QLineEdit* MakeBox(QWidget* parent, const QString& text, const QColor& back, const QFont& font,
                   bool bordered, bool readOnly) {
    // The parent widget owns the box and deletes it, as with the labels and buttons made here.
    auto* box = new QLineEdit(text, parent);
    box->setFont(font);
    box->setAlignment(Qt::AlignCenter);
    box->setReadOnly(readOnly);
    box->setFrame(bordered);
    // name() gives the colour as #rrggbb, so IndicatorBack becomes #ff0000. The border is set in
    // the same rule to agree with setFrame above.
    box->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; %2 }")
                           .arg(back.name(), bordered ? QStringLiteral("border: 1px solid #808080;")
                                                      : QStringLiteral("border: none;")));
    return box;
}

ColourButton* MakeButton(QWidget* parent, const QString& caption) {
    auto* button = new ColourButton(caption, parent);
    button->setFont(SongFont(15.75, true));
    button->setBackColour(IdleColour());
    return button;
}

} // namespace

// buildControls has to come first, because describeFields and connectHandlers use the widgets it
// creates.
Xtkzfrm::Xtkzfrm(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent)
    : QWidget(parent), MSComm(std::move(line)), m_host(host) {
    buildControls();
    describeFields();
    connectHandlers();
    PrepareKeyboard(this);
    CaseTimer.setInterval(StartIntervalMs); // disabled until load
}

Xtkzfrm::~Xtkzfrm() = default;

void Xtkzfrm::buildControls() {
    setWindowTitle(QStringLiteral("智能(四-五)轴步进电机控制系统"));
    // Fixed single border: a caption and a close box, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The children sit at absolute positions with no layout to move them, so the window size is
    // fixed.
    setFixedSize(Px(7980), Px(6690));
    QPalette back = palette();
    back.setColor(QPalette::Window, ScreenBack);
    setPalette(back);
    setAutoFillBackground(true);

    Label1 = MakeLabel(this, QStringLiteral("外部输入信号(L1-L13)测试"), SongFont(21.75, true));
    // This changed copy of the label's palette is used again for Label15, so both headings share
    // one text colour.
    QPalette heading = Label1->palette();
    heading.setColor(QPalette::WindowText, HeadingText);
    Label1->setPalette(heading);
    PlaceTwips(Label1, 1440, 240, 5775, 495);

    Frame1 = new QGroupBox(
        QStringLiteral("13个输入点，按下面测试按钮，若输入无效，显示OF，若输入有效，显示ON"), this);
    Frame1->setFont(SongFont(9, true));
    PlaceTwips(Frame1, 240, 840, 7575, 2775);

    const QFont boxFont = SongFont(21.75, true);
    const QFont labelFont = SongFont(21.75);
    for (std::size_t i = 0; i < std::size(InputPlaces); ++i) {
        const InputPlace& place = InputPlaces[i];
        QLabel* label = MakeLabel(Frame1, QString::fromUtf8(place.caption), labelFont);
        PlaceTwips(label, place.labelLeft, place.labelTop, place.labelWidth, place.labelHeight);
        this->*place.label = label;
        // Only the first box can be typed into; the others only show states.
        QLineEdit* box =
            MakeBox(Frame1, QStringLiteral("OF"), IndicatorBack, boxFont, false, i != 0);
        PlaceTwips(box, place.boxLeft, place.boxTop, 615, 495);
        // The same box is reachable by name and by index; the scan code uses only the index.
        this->*place.box = box;
        inputBoxes[i] = box;
    }

    SDcmd = MakeButton(Frame1, QStringLiteral("确定测试"));
    PlaceTwips(SDcmd, 4920, 2040, 1815, 615);

    Label15 = MakeLabel(this, QStringLiteral("外部输出信号(Y1-Y12)测试"), SongFont(21.75, true));
    Label15->setPalette(heading);
    PlaceTwips(Label15, 1200, 3720, 5775, 495);

    Frame2 = new QGroupBox(QStringLiteral("设定输出信号Y1-Y12，0-OF,1-ON"), this);
    Frame2->setFont(SongFont(9, true));
    PlaceTwips(Frame2, 240, 4200, 7575, 1455);

    Sctxt = MakeBox(Frame2, QStringLiteral("0"), FieldBack, SongFont(15.75), true, false);
    PlaceTwips(Sctxt, 480, 600, 1335, 495);
    Ovtxt =
        MakeBox(Frame2, QStringLiteral("OF"), IndicatorBack, SongFont(21.75, true), false, true);
    PlaceTwips(Ovtxt, 1800, 600, 615, 495);
    Ortxt = MakeBox(Frame2, QStringLiteral("0"), FieldBack, SongFont(15.75), true, false);
    PlaceTwips(Ortxt, 2400, 600, 855, 495);
    Sacmd = MakeButton(Frame2, QStringLiteral("确定测试"));
    PlaceTwips(Sacmd, 3720, 600, 1815, 615);
    Bacmd = MakeButton(Frame2, QStringLiteral("返 回"));
    PlaceTwips(Bacmd, 5880, 600, 1335, 615);

    Text1 = new LogBox(this);
    // The box gets the address of the log's text. The changed and trimmed signals wired in
    // connectHandlers tell it when that text has altered.
    Text1->setSource(&receiveLog.text());
    PlaceTwips(Text1, 360, 5880, 7215, 615);
}

// Accessible names are the fields' labels; number fields say what they accept.
void Xtkzfrm::describeFields() {
    for (std::size_t i = 0; i < std::size(InputPlaces); ++i)
        DescribeField(inputBoxes[i], QStringLiteral("输入点 %1").arg(i + 1));
    // The range shown for both number fields is the one Sacmd_Click reports on a refusal, so keep
    // these texts in step with byteRange there.
    DescribeField(Sctxt, QStringLiteral("输出号"), QStringLiteral("0～255（输出点 1～12）"));
    DescribeField(Ovtxt, QStringLiteral("输出状态显示"));
    DescribeField(Ortxt, QStringLiteral("输出状态"), QStringLiteral("0～255（0 为 OF，1 为 ON）"));
    DescribeField(Text1, QStringLiteral("接收区（滚轮回看，右键复制）"));
    // The scan button acts on the mouse's press and release only.
    SDcmd->setToolTip(QStringLiteral("按住鼠标左键开始测试输入点，松开后停止（不响应键盘）"));
}

void Xtkzfrm::connectHandlers() {
    // SDcmd acts on the press and the release of a mouse button only, never on a
    // click, so the scan cannot be started from the keyboard.
    connect(SDcmd, &ColourButton::mouseDown, this, &Xtkzfrm::SDcmd_MouseDown);
    connect(SDcmd, &ColourButton::mouseUp, this, &Xtkzfrm::SDcmd_MouseUp);
    connect(Sacmd, &QPushButton::clicked, this, &Xtkzfrm::Sacmd_Click);
    connect(Bacmd, &QPushButton::clicked, this, &Xtkzfrm::Bacmd_Click);
    connect(Text1, &LogBox::clicked, this, &Xtkzfrm::Text1_Click);
    connect(&receiveLog, &ReceiveLog::changed, Text1, &LogBox::sourceChanged);
    connect(&receiveLog, &ReceiveLog::trimmed, Text1, &LogBox::sourceTrimmed);
    // Timer and port events both run in this widget's thread, so ScanStep needs no lock.
    connect(&CaseTimer, &QTimer::timeout, this, &Xtkzfrm::CaseTimer_Timer);
    connect(&MSComm, &MSComm::OnComm, this, &Xtkzfrm::MSComm_OnComm);
    ReportLineLoss(MSComm, reporter, this);
}

void Xtkzfrm::load() {
    m_loaded = true;
    // ReadAndLog gets the address of this value on every receive event, so it lasts for the whole
    // visit and has to start afresh with each load.
    ResyncDone = 0;
    CentreWindow(this);
    CaseTimer.start();
    Guarded(reporter, [&] { OpenHandedOverPort(MSComm); });
    // A step left from an earlier visit would make the next tick send a request or the next reply
    // fill a box. The reset stands outside Guarded, apart from the opening of the port.
    ScanStep = ScanSteps::Idle;
}

// The port is left open here; closeEvent and Bacmd_Click close it themselves.
void Xtkzfrm::unload() {
    m_loaded = false;
    CaseTimer.stop();
}

void Xtkzfrm::closeEvent(QCloseEvent* event) {
    // The close box of the loaded screen ends the program: no other screen is
    // loaded, so this was the last window.
    unload();
    // unload() has already cleared m_loaded, so a receive event raised while the port closes is
    // ignored.
    Guarded(reporter, [&] { MSComm.setPortOpen(false); });
    event->accept();
}

void Xtkzfrm::SDcmd_MouseDown() {
    if (!m_loaded)
        return;
    Guarded(reporter, [&] {
        // A press starts again at input 1 from whatever step is current, even in the middle of a
        // scan or after an output command.
        ScanStep = ScanSteps::FirstRequest;
        // Clearing the gate lets a failure be reported anew for this press.
        m_scanFailures.clear();
        SDcmd->setBackColour(BusyColour());
    });
}

void Xtkzfrm::SDcmd_MouseUp() {
    if (!m_loaded)
        return;
    Guarded(reporter, [&] {
        SDcmd->setBackColour(IdleColour());
        // Setting the interval of a running QTimer restarts it with the new period. load() does
        // not set 50 ms again, so 80 ms stays for later visits too.
        CaseTimer.setInterval(ScanIntervalMs);
        resetInputBoxes();
    });
}

void Xtkzfrm::CaseTimer_Timer() {
    if (!m_loaded)
        return;
    // A request that cannot go out (the port is closed) stays due and is tried
    // again on every tick; the operator is told once, not on every tick.
    GuardedOnce(reporter, m_scanFailures, [&] {
        // At step 1 the tick asks for input 1 and moves to step 2. Further ticks at step 2 send
        // nothing and stay there until a reply moves the scan to step 3.
        const ScanSteps::Row& row = ScanSteps::RowFor(ScanStep);
        if (row.tickInput != 0) {
            Module1::SendReadInput(MSComm, {row.tickInput, QStringLiteral("输入号")});
            m_scanFailures.clear();
        }
        // Reached only when the send did not fail; that is what keeps a failed request due.
        ScanStep = row.afterTick;
    });
}

void Xtkzfrm::MSComm_OnComm() {
    if (!m_loaded)
        return;
    Guarded(reporter, [&] {
        // Without a complete reply the result is empty and ScanStep stays as it is, so the scan
        // goes on waiting.
        if (const std::optional<ReplyBytes> reply = ReadAndLog(MSComm, receiveLog, &ResyncDone))
            ReplyStage(*reply);
    });
}

void Xtkzfrm::ReplyStage(const ReplyBytes& reply) {
    // The box is chosen from ScanStep alone; the reply supplies just the state. At step 26 a reply
    // fills the box of input 13 and returns the scan to idle, while at an odd step it changes
    // nothing.
    const ScanSteps::Row& row = ScanSteps::RowFor(ScanStep);
    if (row.replyInput != 0)
        showInputState(row.replyInput, reply.at(Protocol::Pos::D1));
    ScanStep = row.afterReply;
    // Step 27 leads back to itself and a scan never reaches it, so this holds only for replies
    // after an output command.
    if (ScanStep == ScanSteps::OutputSent)
        Sacmd->setBackColour(IdleColour());
}

void Xtkzfrm::showInputState(int input, std::optional<std::uint8_t> state) {
    // 1 is active, 0 inactive; any other value, or no byte 6 at all, leaves the
    // box as it was.
    QLineEdit* box = inputBoxes[std::size_t(input - 1)];
    // An empty optional compares unequal to any value, so a missing byte fails both tests.
    if (state == std::uint8_t(1))
        box->setText(QStringLiteral("ON"));
    else if (state == std::uint8_t(0))
        box->setText(QStringLiteral("OF"));
}

void Xtkzfrm::resetInputBoxes() {
    for (QLineEdit* box : inputBoxes)
        box->setText(QStringLiteral("OF"));
}

void Xtkzfrm::Sacmd_Click() {
    if (!m_loaded)
        return;
    Guarded(reporter, [&] {
        const QString outputField = QStringLiteral("输出号");
        const QString stateField = QStringLiteral("输出状态");
        const QString byteRange = QStringLiteral("0～255");
        const std::int16_t output = RoundToInt16(TextNumber(Sctxt->text()), outputField, byteRange);
        const std::int16_t state = RoundToInt16(TextNumber(Ortxt->text()), stateField, byteRange);
        // A command the frame cannot carry is refused before anything changes:
        // the button keeps its colour and Ovtxt its text.
        ToByte(output, outputField);
        // ToByte is called only for its check. A typed 300 fits a 16-bit integer and passes
        // RoundToInt16, but not a single byte, so it is refused here.
        ToByte(state, stateField);

        Sacmd->setBackColour(BusyColour());
        // Ovtxt shows the state being commanded, not one read back. A value such as 2 is still
        // sent but leaves the text unchanged.
        if (state == 0)
            Ovtxt->setText(QStringLiteral("OF"));
        else if (state == 1)
            Ovtxt->setText(QStringLiteral("ON"));
        Module1::SendWriteOutput(MSComm, {output, outputField}, {state, stateField},
                                 {0, QStringLiteral("附加值")});
        // This drops any scan in progress: if step 8 was waiting for input 4, the next reply
        // counts as the answer to the output command and fills no input box.
        ScanStep = ScanSteps::OutputSent;
    });
}

void Xtkzfrm::Bacmd_Click() {
    if (!m_loaded)
        return;
    Guarded(reporter, [&] {
        // The port is released before the switch, so that the console can open it.
        MSComm.setPortOpen(false);
        m_host.switchTo(ScreenId::Console, this);
    });
}

// Clearing the log leaves ScanStep alone, so a running scan carries on.
void Xtkzfrm::Text1_Click() {
    if (!m_loaded)
        return;
    Guarded(reporter, [&] { ClearLog(receiveLog); });
}

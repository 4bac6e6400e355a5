#include "read_statu.h"

#include "fieldaccess.h"

#include "look.h"

#include <QCloseEvent>
#include <QPalette>

namespace {

const QColor ScreenBack(0xC0, 0xC0, 0xFF);
const QColor ButtonBack(0x80, 0x80, 0xFF);
const QColor LabelBack(0xFF, 0xFF, 0x00);
const QColor LampOn(0xFF, 0x00, 0x00);
const QColor LampOff(0xFF, 0xFF, 0xFF);

// One lamp and the number label above it; lefts in twips.
struct LampPlace {
    QLabel* READ_Statu::*label;
    int labelLeft;
    Lamp* READ_Statu::*lamp;
    int lampLeft;
};

struct Row {
    int labelTop;
    int lampTop;
};
constexpr Row InputRowTops{720, 1320};
constexpr Row OutputRowTops{2520, 3240};
constexpr Row MotorRowTops{4440, 5160};

constexpr LampPlace InputPlaces[] = {
    {&READ_Statu::Label7, 1440, &READ_Statu::Shape12, 1440},
    {&READ_Statu::Label8, 2280, &READ_Statu::Shape11, 2205},
    {&READ_Statu::Label9, 3000, &READ_Statu::Shape10, 2955},
    {&READ_Statu::Label10, 3720, &READ_Statu::Shape9, 3720},
    {&READ_Statu::Label11, 4560, &READ_Statu::Shape8, 4470},
    {&READ_Statu::Label12, 5280, &READ_Statu::Shape7, 5280},
    {&READ_Statu::Label13, 6000, &READ_Statu::Shape6, 5985},
    {&READ_Statu::Label14, 6750, &READ_Statu::Shape5, 6720},
    {&READ_Statu::Label15, 7500, &READ_Statu::Shape4, 7440},
    {&READ_Statu::Label16, 8280, &READ_Statu::Shape3, 8265},
    {&READ_Statu::Label17, 9000, &READ_Statu::Shape2, 9015},
    {&READ_Statu::Label18, 9780, &READ_Statu::Shape1, 9720},
    {&READ_Statu::Label31, 10500, &READ_Statu::Shape25, 10440},
};

constexpr LampPlace OutputPlaces[] = {
    {&READ_Statu::Label19, 1440, &READ_Statu::Shape13, 1440},
    {&READ_Statu::Label20, 2280, &READ_Statu::Shape14, 2280},
    {&READ_Statu::Label21, 3000, &READ_Statu::Shape15, 3000},
    {&READ_Statu::Label22, 3720, &READ_Statu::Shape16, 3720},
    {&READ_Statu::Label23, 4560, &READ_Statu::Shape17, 4560},
    {&READ_Statu::Label24, 5280, &READ_Statu::Shape18, 5280},
    {&READ_Statu::Label25, 6000, &READ_Statu::Shape19, 6000},
    {&READ_Statu::Label26, 6720, &READ_Statu::Shape20, 6720},
    {&READ_Statu::Label27, 7560, &READ_Statu::Shape21, 7560},
    {&READ_Statu::Label28, 8400, &READ_Statu::Shape22, 8400},
    {&READ_Statu::Label29, 9120, &READ_Statu::Shape23, 9120},
    {&READ_Statu::Label30, 9840, &READ_Statu::Shape24, 9840},
};

constexpr LampPlace MotorPlaces[] = {
    {&READ_Statu::Label6, 1440, &READ_Statu::Shape31, 1440},
    {&READ_Statu::Label5, 2280, &READ_Statu::Shape30, 2280},
    {&READ_Statu::Label4, 3000, &READ_Statu::Shape29, 3000},
    {&READ_Statu::Label3, 3720, &READ_Statu::Shape28, 3720},
    {&READ_Statu::Label2, 4560, &READ_Statu::Shape27, 4560},
    {&READ_Statu::Label1, 5280, &READ_Statu::Shape26, 5280},
};

void SetBack(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, const QFont& font) {
    auto* label = new QLabel(caption, parent);
    label->setFont(font);
    SetBack(label, LabelBack);
    return label;
}

ColourButton* MakeButton(QWidget* parent, const QString& caption, double points) {
    auto* button = new ColourButton(caption, parent);
    button->setFont(SongFont(points));
    button->setBackColour(ButtonBack);
    return button;
}

// Builds one row: number labels 1..N above their lamps, in number order.
template <std::size_t N>
void BuildRow(READ_Statu& screen, const LampPlace (&places)[N], Row tops,
              std::array<QLabel*, N>& labels, std::array<Lamp*, N>& lamps) {
    const QFont numberFont = SongFont(14.25, true);
    for (std::size_t i = 0; i < N; ++i) {
        const LampPlace& place = places[i];
        QLabel* label = MakeLabel(&screen, QString::number(i + 1), numberFont);
        label->setAlignment(Qt::AlignCenter);
        PlaceTwips(label, place.labelLeft, tops.labelTop, 375, 495);
        auto* lamp = new Lamp(&screen);
        PlaceTwips(lamp, place.lampLeft, tops.lampTop, 495, 495);
        screen.*place.label = label;
        screen.*place.lamp = lamp;
        labels[i] = label;
        lamps[i] = lamp;
    }
}

// Bit 1 red, bit 0 white; `inverted` swaps them (the motor row).
void Paint(Lamp* lamp, bool bit, bool inverted = false) {
    lamp->setBackColour(bit != inverted ? LampOn : LampOff);
}

bool Bit(unsigned word, int bit) {
    return ((word >> bit) & 1U) != 0;
}

} // namespace

READ_Statu::READ_Statu(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent)
    : QWidget(parent), MSComm(std::move(line)), m_host(host) {
    buildControls();
    buildLamps();
    connectHandlers();
    DescribeField(Text1, QStringLiteral("接收区（滚轮回看，右键复制）"));
    PrepareKeyboard(this);
    CaseTimer.setInterval(50);
}

READ_Statu::~READ_Statu() = default;

void READ_Statu::buildControls() {
    setWindowTitle(QStringLiteral("读状态"));
    // Sizable border with minimise and maximise boxes: the default window.
    setWindowFlags(Qt::Window);
    resize(Px(12825), Px(6690));
    SetBack(this, ScreenBack);

    Text1 = new LogBox(this);
    Text1->setSource(&receiveLog.text());
    PlaceTwips(Text1, 2640, 0, 8175, 615);

    Command2 = MakeButton(this, QStringLiteral("读输入状态"), 14.25);
    PlaceTwips(Command2, 11160, 1200, 1575, 615);
    Command3 = MakeButton(this, QStringLiteral("读输出状态"), 14.25);
    PlaceTwips(Command3, 11160, 3240, 1575, 615);
    Command4 = MakeButton(this, QStringLiteral("读电机状态"), 14.25);
    PlaceTwips(Command4, 6600, 5160, 1575, 615);
    Command1 = MakeButton(this, QStringLiteral("返 回"), 15.75);
    PlaceTwips(Command1, 11160, 5160, 1575, 615);

    const QFont headingFont = SongFont(10.5, true);
    Label32 = MakeLabel(this, QStringLiteral("13路输入口状态："), headingFont);
    PlaceTwips(Label32, 0, 720, 1215, 495);
    Label33 = MakeLabel(this, QStringLiteral("12路输出口状态："), headingFont);
    PlaceTwips(Label33, 0, 2520, 1215, 495);
    Label34 = MakeLabel(this, QStringLiteral("6路电机状态："), headingFont);
    PlaceTwips(Label34, 0, 4440, 855, 495);
    // The headings are narrower than their text: they wrap over two lines.
    for (QLabel* heading : {Label32, Label33, Label34})
        heading->setWordWrap(true);
}

void READ_Statu::buildLamps() {
    BuildRow(*this, InputPlaces, InputRowTops, inputLabels, inputLamps);
    BuildRow(*this, OutputPlaces, OutputRowTops, outputLabels, outputLamps);
    BuildRow(*this, MotorPlaces, MotorRowTops, motorLabels, motorLamps);
}

void READ_Statu::connectHandlers() {
    connect(Command1, &QPushButton::clicked, this, &READ_Statu::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &READ_Statu::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &READ_Statu::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &READ_Statu::Command4_Click);
    connect(Text1, &LogBox::clicked, this, &READ_Statu::Text1_Click);
    connect(&receiveLog, &ReceiveLog::changed, Text1, &LogBox::sourceChanged);
    connect(&receiveLog, &ReceiveLog::trimmed, Text1, &LogBox::sourceTrimmed);
    connect(&CaseTimer, &QTimer::timeout, this, &READ_Statu::CaseTimer_Timer);
    connect(&MSComm, &MSComm::OnComm, this, &READ_Statu::MSComm_OnComm);
    ReportLineLoss(MSComm, reporter, this);
}

void READ_Statu::load() {
    m_loaded = true;
    ResyncDone = 0;
    CentreWindow(this);
    CaseTimer.start();
    Guarded(reporter, [&] { OpenHandedOverPort(MSComm); });
    StatusKind = NoRow;
}

void READ_Statu::unload() {
    m_loaded = false;
    CaseTimer.stop();
}

void READ_Statu::closeEvent(QCloseEvent* event) {
    // The close box of the loaded screen ends the program: no other screen is
    // loaded, so this was the last window.
    unload();
    Guarded(reporter, [&] { MSComm.setPortOpen(false); });
    event->accept();
}

void READ_Statu::query(Module1::StatusTarget target) {
    if (!m_loaded)
        return;
    Guarded(reporter, [&] { Module1::SendStatusQuery(MSComm, target); });
}

void READ_Statu::Command2_Click() {
    query(Module1::StatusTarget::Inputs);
}

void READ_Statu::Command3_Click() {
    query(Module1::StatusTarget::Outputs);
}

void READ_Statu::Command4_Click() {
    query(Module1::StatusTarget::Motors);
}

void READ_Statu::Command1_Click() {
    if (!m_loaded)
        return;
    Guarded(reporter, [&] {
        MSComm.setPortOpen(false);
        m_host.switchTo(ScreenId::Console, this);
    });
}

void READ_Statu::Text1_Click() {
    if (!m_loaded)
        return;
    Guarded(reporter, [&] { ClearLog(receiveLog); });
}

void READ_Statu::MSComm_OnComm() {
    if (!m_loaded)
        return;
    Guarded(reporter, [&] {
        if (const std::optional<ReplyBytes> reply = ReadAndLog(MSComm, receiveLog, &ResyncDone))
            ReplyStage(*reply);
    });
}

void READ_Statu::ReplyStage(const ReplyBytes& reply) {
    lastRead = reply.bytes;
    // Only the start of the read is looked at, and only a read that reaches
    // position 6: a shorter one is not recognised at all.
    if (!reply.at(Protocol::Pos::D1) || reply.at(Protocol::Pos::Lead0) != Protocol::Lead0 ||
        reply.at(Protocol::Pos::Lead1) != Protocol::Lead1)
        return;
    const std::uint8_t byte4 = *reply.at(Protocol::Pos::Command);
    const std::uint8_t byte5 = *reply.at(Protocol::Pos::D0);
    const std::uint8_t byte6 = *reply.at(Protocol::Pos::D1);
    switch (*reply.at(Protocol::Pos::Target)) {
    case std::uint8_t(Module1::StatusTarget::Inputs):
        StatusKind = InputRow;
        InputStatusHigh = byte5;
        InputStatusLow = byte6;
        break;
    case std::uint8_t(Module1::StatusTarget::Outputs):
        StatusKind = OutputRow;
        OutputStatusHigh = byte5;
        OutputStatusLow = byte6;
        break;
    case std::uint8_t(Module1::StatusTarget::Motors):
        StatusKind = MotorRow;
        MotorStatus12 = byte4;
        MotorStatus34 = byte5;
        MotorStatus56 = byte6;
        break;
    default:
        break;
    }
}

void READ_Statu::CaseTimer_Timer() {
    if (!m_loaded)
        return;
    // Each row sets StatusKind back to 0 before the next test: one row per tick.
    if (StatusKind == InputRow) {
        paintInputs();
        StatusKind = NoRow;
    }
    if (StatusKind == OutputRow) {
        paintOutputs();
        StatusKind = NoRow;
    }
    if (StatusKind == MotorRow) {
        paintMotors();
        StatusKind = NoRow;
    }
}

void READ_Statu::paintInputs() {
    // Input n is bit n-1 of the word with InputStatusHigh as its high byte.
    const unsigned word = unsigned(InputStatusHigh) << 8 | InputStatusLow;
    for (std::size_t i = 0; i < inputLamps.size(); ++i)
        Paint(inputLamps[i], Bit(word, int(i)));
}

void READ_Statu::paintOutputs() {
    const unsigned word = unsigned(OutputStatusHigh) << 8 | OutputStatusLow;
    for (std::size_t i = 0; i < outputLamps.size(); ++i)
        Paint(outputLamps[i], Bit(word, int(i)));
}

void READ_Statu::paintMotors() {
    // Each byte carries two motors: the odd one in bit 4, the even one in bit 0.
    // A set bit shows white, a clear bit red.
    const std::uint8_t bytes[3] = {MotorStatus12, MotorStatus34, MotorStatus56};
    for (std::size_t i = 0; i < motorLamps.size(); ++i)
        Paint(motorLamps[i], Bit(bytes[i / 2], i % 2 == 0 ? 4 : 0), true);
}

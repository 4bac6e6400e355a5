#include "statusscreen.h"

#include "formkit.h"
#include "look.h"

namespace {

// One lamp and the number label above it; lefts in twips.
struct LampPlace {
    QLabel* StatusScreen::*label;
    const char* labelName;
    int labelLeft;
    Lamp* StatusScreen::*lamp;
    const char* lampName;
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
    {&StatusScreen::Label7, "Label7", 1440, &StatusScreen::Shape12, "Shape12", 1440},
    {&StatusScreen::Label8, "Label8", 2280, &StatusScreen::Shape11, "Shape11", 2205},
    {&StatusScreen::Label9, "Label9", 3000, &StatusScreen::Shape10, "Shape10", 2955},
    {&StatusScreen::Label10, "Label10", 3720, &StatusScreen::Shape9, "Shape9", 3720},
    {&StatusScreen::Label11, "Label11", 4560, &StatusScreen::Shape8, "Shape8", 4470},
    {&StatusScreen::Label12, "Label12", 5280, &StatusScreen::Shape7, "Shape7", 5280},
    {&StatusScreen::Label13, "Label13", 6000, &StatusScreen::Shape6, "Shape6", 5985},
    {&StatusScreen::Label14, "Label14", 6750, &StatusScreen::Shape5, "Shape5", 6720},
    {&StatusScreen::Label15, "Label15", 7500, &StatusScreen::Shape4, "Shape4", 7440},
    {&StatusScreen::Label16, "Label16", 8280, &StatusScreen::Shape3, "Shape3", 8265},
    {&StatusScreen::Label17, "Label17", 9000, &StatusScreen::Shape2, "Shape2", 9015},
    {&StatusScreen::Label18, "Label18", 9780, &StatusScreen::Shape1, "Shape1", 9720},
    {&StatusScreen::Label31, "Label31", 10500, &StatusScreen::Shape25, "Shape25", 10440},
};

constexpr LampPlace OutputPlaces[] = {
    {&StatusScreen::Label19, "Label19", 1440, &StatusScreen::Shape13, "Shape13", 1440},
    {&StatusScreen::Label20, "Label20", 2280, &StatusScreen::Shape14, "Shape14", 2280},
    {&StatusScreen::Label21, "Label21", 3000, &StatusScreen::Shape15, "Shape15", 3000},
    {&StatusScreen::Label22, "Label22", 3720, &StatusScreen::Shape16, "Shape16", 3720},
    {&StatusScreen::Label23, "Label23", 4560, &StatusScreen::Shape17, "Shape17", 4560},
    {&StatusScreen::Label24, "Label24", 5280, &StatusScreen::Shape18, "Shape18", 5280},
    {&StatusScreen::Label25, "Label25", 6000, &StatusScreen::Shape19, "Shape19", 6000},
    {&StatusScreen::Label26, "Label26", 6720, &StatusScreen::Shape20, "Shape20", 6720},
    {&StatusScreen::Label27, "Label27", 7560, &StatusScreen::Shape21, "Shape21", 7560},
    {&StatusScreen::Label28, "Label28", 8400, &StatusScreen::Shape22, "Shape22", 8400},
    {&StatusScreen::Label29, "Label29", 9120, &StatusScreen::Shape23, "Shape23", 9120},
    {&StatusScreen::Label30, "Label30", 9840, &StatusScreen::Shape24, "Shape24", 9840},
};

constexpr LampPlace MotorPlaces[] = {
    {&StatusScreen::Label6, "Label6", 1440, &StatusScreen::Shape31, "Shape31", 1440},
    {&StatusScreen::Label5, "Label5", 2280, &StatusScreen::Shape30, "Shape30", 2280},
    {&StatusScreen::Label4, "Label4", 3000, &StatusScreen::Shape29, "Shape29", 3000},
    {&StatusScreen::Label3, "Label3", 3720, &StatusScreen::Shape28, "Shape28", 3720},
    {&StatusScreen::Label2, "Label2", 4560, &StatusScreen::Shape27, "Shape27", 4560},
    {&StatusScreen::Label1, "Label1", 5280, &StatusScreen::Shape26, "Shape26", 5280},
};

// Labels stand centred in the height of their box, on yellow.
const Qt::Alignment LabelAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Builds one row: number labels 1..N above their lamps, in number order.
template <std::size_t N>
void BuildRow(StatusScreen& screen, const LampPlace (&places)[N], Row tops,
              std::array<QLabel*, N>& labels, std::array<Lamp*, N>& lamps) {
    const QFont numberFont = SongFont(14.25, true);
    for (std::size_t i = 0; i < N; ++i) {
        const LampPlace& place = places[i];
        labels[i] = AddLabel(&screen, place.labelName, QString::number(i + 1), numberFont,
                             {place.labelLeft, tops.labelTop, 375, 495}, Palette::Yellow(), {},
                             Qt::AlignCenter);
        lamps[i] = AddLamp(&screen, place.lampName, {place.lampLeft, tops.lampTop, 495, 495});
        screen.*place.label = labels[i];
        screen.*place.lamp = lamps[i];
    }
}

// Bit 1 red, bit 0 white; `inverted` swaps them (the motor row).
void Paint(Lamp* lamp, bool bit, bool inverted = false) {
    lamp->setBackColour(bit != inverted ? Palette::Red() : Palette::White());
}

bool Bit(unsigned word, int bit) {
    return ((word >> bit) & 1U) != 0;
}

} // namespace

StatusScreen::StatusScreen(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent)
    // Sizable border with minimise and maximise boxes: the default window.
    : Screen(host, std::move(line), Qt::Window, OnClose::ReleasePort, parent) {
    resyncOncePerVisit();
    buildControls();
    buildLamps();
    connectHandlers();
    PrepareKeyboard(this);
}

StatusScreen::~StatusScreen() = default;

void StatusScreen::buildControls() {
    setUpWindow("READ_Statu", QStringLiteral("读状态"), Palette::Lilac(), 12825, 6690, true);

    Text1 = addLogBox(this, "Text1", font(), {2640, 0, 8175, 615});

    const QFont queryFont = SongFont(14.25);
    Command2 = AddButton(this, "Command2", QStringLiteral("读输入状态"), queryFont,
                         {11160, 1200, 1575, 615}, Palette::Violet());
    Command3 = AddButton(this, "Command3", QStringLiteral("读输出状态"), queryFont,
                         {11160, 3240, 1575, 615}, Palette::Violet());
    Command4 = AddButton(this, "Command4", QStringLiteral("读电机状态"), queryFont,
                         {6600, 5160, 1575, 615}, Palette::Violet());
    Command1 = AddButton(this, "Command1", QStringLiteral("返 回"), SongFont(15.75),
                         {11160, 5160, 1575, 615}, Palette::Violet());

    const QFont headingFont = SongFont(10.5, true);
    Label32 = AddLabel(this, "Label32", QStringLiteral("13路输入口状态："), headingFont,
                       {0, 720, 1215, 495}, Palette::Yellow(), {}, LabelAlignment);
    Label33 = AddLabel(this, "Label33", QStringLiteral("12路输出口状态："), headingFont,
                       {0, 2520, 1215, 495}, Palette::Yellow(), {}, LabelAlignment);
    Label34 = AddLabel(this, "Label34", QStringLiteral("6路电机状态："), headingFont,
                       {0, 4440, 855, 495}, Palette::Yellow(), {}, LabelAlignment);
    // The headings are narrower than their text: they wrap over two lines.
    for (QLabel* heading : {Label32, Label33, Label34})
        heading->setWordWrap(true);
}

void StatusScreen::buildLamps() {
    BuildRow(*this, InputPlaces, InputRowTops, inputLabels, inputLamps);
    BuildRow(*this, OutputPlaces, OutputRowTops, outputLabels, outputLamps);
    BuildRow(*this, MotorPlaces, MotorRowTops, motorLabels, motorLamps);
}

void StatusScreen::connectHandlers() {
    on(Command1, &QPushButton::clicked, &StatusScreen::Command1_Click);
    on(Command2, &QPushButton::clicked, &StatusScreen::Command2_Click);
    on(Command3, &QPushButton::clicked, &StatusScreen::Command3_Click);
    on(Command4, &QPushButton::clicked, &StatusScreen::Command4_Click);
    on(&CaseTimer, &QTimer::timeout, &StatusScreen::CaseTimer_Timer);
}

void StatusScreen::load() {
    takeOverPort();
    StatusKind = NoRow;
}

void StatusScreen::query(Frames::StatusTarget target) {
    link.send(Frames::StatusQuery(target));
}

void StatusScreen::Command2_Click() {
    query(Frames::StatusTarget::Inputs);
}

void StatusScreen::Command3_Click() {
    query(Frames::StatusTarget::Outputs);
}

void StatusScreen::Command4_Click() {
    query(Frames::StatusTarget::Motors);
}

void StatusScreen::Command1_Click() {
    leaveFor(ScreenId::Console);
}

void StatusScreen::Text1_Click() {
    clearReceiveLog();
}

void StatusScreen::ReplyStage(const ReplyBytes& reply) {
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
    case std::uint8_t(Frames::StatusTarget::Inputs):
        StatusKind = InputRow;
        InputStatusHigh = byte5;
        InputStatusLow = byte6;
        break;
    case std::uint8_t(Frames::StatusTarget::Outputs):
        StatusKind = OutputRow;
        OutputStatusHigh = byte5;
        OutputStatusLow = byte6;
        break;
    case std::uint8_t(Frames::StatusTarget::Motors):
        StatusKind = MotorRow;
        MotorStatus12 = byte4;
        MotorStatus34 = byte5;
        MotorStatus56 = byte6;
        break;
    default:
        break;
    }
}

void StatusScreen::CaseTimer_Timer() {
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

void StatusScreen::paintInputs() {
    // Input n is bit n-1 of the word with InputStatusHigh as its high byte.
    const unsigned word = unsigned(InputStatusHigh) << 8 | InputStatusLow;
    for (std::size_t i = 0; i < inputLamps.size(); ++i)
        Paint(inputLamps[i], Bit(word, int(i)));
}

void StatusScreen::paintOutputs() {
    const unsigned word = unsigned(OutputStatusHigh) << 8 | OutputStatusLow;
    for (std::size_t i = 0; i < outputLamps.size(); ++i)
        Paint(outputLamps[i], Bit(word, int(i)));
}

void StatusScreen::paintMotors() {
    // Each byte carries two motors: the odd one in bit 4, the even one in bit 0.
    // A set bit shows white, a clear bit red.
    const std::uint8_t bytes[3] = {MotorStatus12, MotorStatus34, MotorStatus56};
    for (std::size_t i = 0; i < motorLamps.size(); ++i)
        Paint(motorLamps[i], Bit(bytes[i / 2], i % 2 == 0 ? 4 : 0), true);
}

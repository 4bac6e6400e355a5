#include "statusscreen.h"

#include "formkit.h"
#include "look.h"

namespace {

// One lamp and the number label above it: their object names and lefts in
// twips.
struct LampPlace {
    const char* labelName;
    int labelLeft;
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
    {"Label7", 1440, "Shape12", 1440},    {"Label8", 2280, "Shape11", 2205},
    {"Label9", 3000, "Shape10", 2955},    {"Label10", 3720, "Shape9", 3720},
    {"Label11", 4560, "Shape8", 4470},    {"Label12", 5280, "Shape7", 5280},
    {"Label13", 6000, "Shape6", 5985},    {"Label14", 6750, "Shape5", 6720},
    {"Label15", 7500, "Shape4", 7440},    {"Label16", 8280, "Shape3", 8265},
    {"Label17", 9000, "Shape2", 9015},    {"Label18", 9780, "Shape1", 9720},
    {"Label31", 10500, "Shape25", 10440},
};

constexpr LampPlace OutputPlaces[] = {
    {"Label19", 1440, "Shape13", 1440}, {"Label20", 2280, "Shape14", 2280},
    {"Label21", 3000, "Shape15", 3000}, {"Label22", 3720, "Shape16", 3720},
    {"Label23", 4560, "Shape17", 4560}, {"Label24", 5280, "Shape18", 5280},
    {"Label25", 6000, "Shape19", 6000}, {"Label26", 6720, "Shape20", 6720},
    {"Label27", 7560, "Shape21", 7560}, {"Label28", 8400, "Shape22", 8400},
    {"Label29", 9120, "Shape23", 9120}, {"Label30", 9840, "Shape24", 9840},
};

constexpr LampPlace MotorPlaces[] = {
    {"Label6", 1440, "Shape31", 1440}, {"Label5", 2280, "Shape30", 2280},
    {"Label4", 3000, "Shape29", 3000}, {"Label3", 3720, "Shape28", 3720},
    {"Label2", 4560, "Shape27", 4560}, {"Label1", 5280, "Shape26", 5280},
};

// Labels stand centred in the height of their box, on yellow.
const Qt::Alignment LabelAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Builds one row: number labels 1..N above their lamps, in number order. Each
// lamp is named by its point and number ("输入 3"), as its row's heading and
// its label show it.
template <std::size_t N>
void BuildRow(QWidget* screen, const LampPlace (&places)[N], Row tops, const QString& point,
              std::array<Lamp*, N>& lamps) {
    const QFont numberFont = SongFont(14.25, true);
    for (std::size_t i = 0; i < N; ++i) {
        const LampPlace& place = places[i];
        AddLabel(screen, place.labelName, QString::number(i + 1), numberFont,
                 {place.labelLeft, tops.labelTop, 375, 495}, Palette::Yellow(), {},
                 Qt::AlignCenter);
        lamps[i] = AddLamp(screen, place.lampName, {place.lampLeft, tops.lampTop, 495, 495});
        lamps[i]->setAccessibleName(QStringLiteral("%1 %2").arg(point).arg(i + 1));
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
    PrepareKeyboard(this);
}

StatusScreen::~StatusScreen() = default;

void StatusScreen::buildControls() {
    setUpWindow("READ_Statu", QStringLiteral("读状态"), Palette::Lilac(), 12825, 6690, true);

    addLogBox(this, "Text1", font(), {2640, 0, 8175, 615});

    const QFont queryFont = SongFont(14.25);
    const struct {
        const char* name;
        const char* caption;
        QFont font;
        Twips at;
        void (StatusScreen::*clicked)();
    } buttons[] = {
        {"Command2",
         "读输入状态",
         queryFont,
         {11160, 1200, 1575, 615},
         &StatusScreen::inputQueryButtonClicked},
        {"Command3",
         "读输出状态",
         queryFont,
         {11160, 3240, 1575, 615},
         &StatusScreen::outputQueryButtonClicked},
        {"Command4",
         "读电机状态",
         queryFont,
         {6600, 5160, 1575, 615},
         &StatusScreen::motorQueryButtonClicked},
        {"Command1",
         "返 回",
         SongFont(15.75),
         {11160, 5160, 1575, 615},
         &StatusScreen::backButtonClicked},
    };
    for (const auto& b : buttons)
        on(AddButton(this, b.name, QString::fromUtf8(b.caption), b.font, b.at, Palette::Violet()),
           &QPushButton::clicked, b.clicked);

    const QFont headingFont = SongFont(10.5, true);
    const struct {
        const char* name;
        const char* caption;
        Twips at;
    } headings[] = {
        {"Label32", "13路输入口状态：", {0, 720, 1215, 495}},
        {"Label33", "12路输出口状态：", {0, 2520, 1215, 495}},
        {"Label34", "6路电机状态：", {0, 4440, 855, 495}},
    };
    for (const auto& h : headings) {
        QLabel* heading = AddLabel(this, h.name, QString::fromUtf8(h.caption), headingFont, h.at,
                                   Palette::Yellow(), {}, LabelAlignment);
        // The headings are narrower than their text: they wrap over two lines.
        heading->setWordWrap(true);
    }
}

void StatusScreen::buildLamps() {
    BuildRow(this, InputPlaces, InputRowTops, QStringLiteral("输入"), inputLamps);
    BuildRow(this, OutputPlaces, OutputRowTops, QStringLiteral("输出"), outputLamps);
    BuildRow(this, MotorPlaces, MotorRowTops, QStringLiteral("电机"), motorLamps);
}

void StatusScreen::load() {
    takeOverPort();
    StatusKind = NoRow;
}

void StatusScreen::query(Frames::StatusTarget target) {
    link.send(Frames::StatusQuery(target));
}

void StatusScreen::inputQueryButtonClicked() {
    query(Frames::StatusTarget::Inputs);
}

void StatusScreen::outputQueryButtonClicked() {
    query(Frames::StatusTarget::Outputs);
}

void StatusScreen::motorQueryButtonClicked() {
    query(Frames::StatusTarget::Motors);
}

void StatusScreen::backButtonClicked() {
    leaveFor(ScreenId::Console);
}

void StatusScreen::receiveLogClicked() {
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

// A reply waiting to be painted is the only work of the tick.
bool StatusScreen::tickDue() const {
    return StatusKind != NoRow;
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

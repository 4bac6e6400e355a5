/*
 * Shows the state of 13 inputs, 12 outputs and 6 motors as rows of red and white lamps, each row
 * queried by its own button. A click only sends the query; the answer arrives later in ReplyStage,
 * which stores its status bytes and notes in StatusKind which row they belong to. The next handled
 * tick paints that row and clears StatusKind. The lamps and their labels are built from tables
 * whose order fixes which bit each lamp shows.
 */
#include "read_statu.h"

#include "formkit.h"
#include "look.h"

namespace {

// One lamp and the number label above it; lefts in twips.
struct LampPlace {
    // Pointers to members let the constant tables name widgets before any screen exists; BuildRow
    // applies them to the screen it is given.
    QLabel* READ_Statu::*label;
    const char* labelName;
    int labelLeft;
    Lamp* READ_Statu::*lamp;
    const char* lampName;
    int lampLeft;
};

struct Row {
    int labelTop;
    int lampTop;
};
// Label top first, then lamp top, in twips. Labels are 495 high, so input labels end at 1215,
// clear of the lamps at 1320.
constexpr Row InputRowTops{720, 1320};
constexpr Row OutputRowTops{2520, 3240};
constexpr Row MotorRowTops{4440, 5160};

// The position in the table is what counts, not the widget's name: entry 0 is input 1 and is
// painted from bit 0, entry 12 is input 13 and bit 12. Shape numbers mostly run downwards here, so
// sorting the entries by name would put states on the wrong lamps.
constexpr LampPlace InputPlaces[] = {
    {&READ_Statu::Label7, "Label7", 1440, &READ_Statu::Shape12, "Shape12", 1440},
    {&READ_Statu::Label8, "Label8", 2280, &READ_Statu::Shape11, "Shape11", 2205},
    {&READ_Statu::Label9, "Label9", 3000, &READ_Statu::Shape10, "Shape10", 2955},
    {&READ_Statu::Label10, "Label10", 3720, &READ_Statu::Shape9, "Shape9", 3720},
    {&READ_Statu::Label11, "Label11", 4560, &READ_Statu::Shape8, "Shape8", 4470},
    {&READ_Statu::Label12, "Label12", 5280, &READ_Statu::Shape7, "Shape7", 5280},
    {&READ_Statu::Label13, "Label13", 6000, &READ_Statu::Shape6, "Shape6", 5985},
    {&READ_Statu::Label14, "Label14", 6750, &READ_Statu::Shape5, "Shape5", 6720},
    {&READ_Statu::Label15, "Label15", 7500, &READ_Statu::Shape4, "Shape4", 7440},
    {&READ_Statu::Label16, "Label16", 8280, &READ_Statu::Shape3, "Shape3", 8265},
    {&READ_Statu::Label17, "Label17", 9000, &READ_Statu::Shape2, "Shape2", 9015},
    {&READ_Statu::Label18, "Label18", 9780, &READ_Statu::Shape1, "Shape1", 9720},
    {&READ_Statu::Label31, "Label31", 10500, &READ_Statu::Shape25, "Shape25", 10440},
};

// Same rule as for the inputs: entry 0 is output 1 and bit 0, entry 11 is output 12 and bit 11.
constexpr LampPlace OutputPlaces[] = {
    {&READ_Statu::Label19, "Label19", 1440, &READ_Statu::Shape13, "Shape13", 1440},
    {&READ_Statu::Label20, "Label20", 2280, &READ_Statu::Shape14, "Shape14", 2280},
    {&READ_Statu::Label21, "Label21", 3000, &READ_Statu::Shape15, "Shape15", 3000},
    {&READ_Statu::Label22, "Label22", 3720, &READ_Statu::Shape16, "Shape16", 3720},
    {&READ_Statu::Label23, "Label23", 4560, &READ_Statu::Shape17, "Shape17", 4560},
    {&READ_Statu::Label24, "Label24", 5280, &READ_Statu::Shape18, "Shape18", 5280},
    {&READ_Statu::Label25, "Label25", 6000, &READ_Statu::Shape19, "Shape19", 6000},
    {&READ_Statu::Label26, "Label26", 6720, &READ_Statu::Shape20, "Shape20", 6720},
    {&READ_Statu::Label27, "Label27", 7560, &READ_Statu::Shape21, "Shape21", 7560},
    {&READ_Statu::Label28, "Label28", 8400, &READ_Statu::Shape22, "Shape22", 8400},
    {&READ_Statu::Label29, "Label29", 9120, &READ_Statu::Shape23, "Shape23", 9120},
    {&READ_Statu::Label30, "Label30", 9840, &READ_Statu::Shape24, "Shape24", 9840},
};

// Both names run backwards: motor 1 is Label6 with Shape31, motor 6 is Label1 with Shape26.
// paintMotors finds a motor's byte and bit from its position here.
constexpr LampPlace MotorPlaces[] = {
    {&READ_Statu::Label6, "Label6", 1440, &READ_Statu::Shape31, "Shape31", 1440},
    {&READ_Statu::Label5, "Label5", 2280, &READ_Statu::Shape30, "Shape30", 2280},
    {&READ_Statu::Label4, "Label4", 3000, &READ_Statu::Shape29, "Shape29", 3000},
    {&READ_Statu::Label3, "Label3", 3720, &READ_Statu::Shape28, "Shape28", 3720},
    {&READ_Statu::Label2, "Label2", 4560, &READ_Statu::Shape27, "Shape27", 4560},
    {&READ_Statu::Label1, "Label1", 5280, &READ_Statu::Shape26, "Shape26", 5280},
};

// Labels stand centred in the height of their box, on yellow.
const Qt::Alignment LabelAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Builds one row: number labels 1..N above their lamps, in number order.
template <std::size_t N>
void BuildRow(READ_Statu& screen, const LampPlace (&places)[N], Row tops,
              std::array<QLabel*, N>& labels, std::array<Lamp*, N>& lamps) {
    const QFont numberFont = SongFont(14.25, true);
    // N is deduced from the table and from both arrays, so a table with an entry too many or too
    // few does not compile.
    for (std::size_t i = 0; i < N; ++i) {
        const LampPlace& place = places[i];
        labels[i] = AddLabel(&screen, place.labelName, QString::number(i + 1), numberFont,
                             {place.labelLeft, tops.labelTop, 375, 495}, Palette::Yellow(), {},
                             Qt::AlignCenter);
        lamps[i] = AddLamp(&screen, place.lampName, {place.lampLeft, tops.lampTop, 495, 495});
        // Each widget is reachable in two ways, by its number in the arrays, which the painting
        // uses, and by its named member. Both point to the same object.
        screen.*place.label = labels[i];
        screen.*place.lamp = lamps[i];
    }
}

// Bit 1 red, bit 0 white; `inverted` swaps them (the motor row).
void Paint(Lamp* lamp, bool bit, bool inverted = false) {
    // Comparing with `inverted` acts as an exclusive or: a set bit gives red in the input and
    // output rows but white in the motor row, and a clear bit the reverse.
    lamp->setBackColour(bit != inverted ? Palette::Red() : Palette::White());
}

bool Bit(unsigned word, int bit) {
    return ((word >> bit) & 1U) != 0;
}

} // namespace

READ_Statu::READ_Statu(ScreenHost& host, std::unique_ptr<SerialLine> line, QWidget* parent)
    // Sizable border with minimise and maximise boxes: the default window.
    : Screen(host, std::move(line), Qt::Window, OnClose::ReleasePort, parent) {
    resyncWith(&ResyncDone);
    // The controls must exist before connectHandlers runs, because it connects the buttons through
    // the pointers set here.
    buildControls();
    buildLamps();
    connectHandlers();
    PrepareKeyboard(this);
}

READ_Statu::~READ_Statu() = default;

void READ_Statu::buildControls() {
    // The last argument makes the window resizable, so the size given is only the one it starts
    // with. The controls are placed at fixed positions and do not move with it.
    setUpWindow("READ_Statu", QStringLiteral("读状态"), Palette::Lilac(), 12825, 6690, true);

    // addLogBox also ties the box to the receive log and its click to clearing that log, which is
    // why connectHandlers has no line for Text1.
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

void READ_Statu::buildLamps() {
    BuildRow(*this, InputPlaces, InputRowTops, inputLabels, inputLamps);
    BuildRow(*this, OutputPlaces, OutputRowTops, outputLabels, outputLamps);
    BuildRow(*this, MotorPlaces, MotorRowTops, motorLabels, motorLamps);
}

// Wired through `on`, a handler does nothing once the screen has been left, and a Failure it
// throws, such as from sending on a closed port, is reported instead of escaping into the event
// loop.
void READ_Statu::connectHandlers() {
    on(Command1, &QPushButton::clicked, &READ_Statu::Command1_Click);
    on(Command2, &QPushButton::clicked, &READ_Statu::Command2_Click);
    on(Command3, &QPushButton::clicked, &READ_Statu::Command3_Click);
    on(Command4, &QPushButton::clicked, &READ_Statu::Command4_Click);
    on(&CaseTimer, &QTimer::timeout, &READ_Statu::CaseTimer_Timer);
}

void READ_Statu::load() {
    takeOverPort();
    // Drops a row still pending from an earlier visit, so its old bytes are not painted as new. A
    // port that could not be opened has been reported by then and does not prevent this. No lamp
    // is repainted here.
    StatusKind = NoRow;
}

// Returns without waiting for an answer and keeps no note of the row asked for: the target byte of
// the reply decides which row changes.
void READ_Statu::query(Module1::StatusTarget target) {
    Module1::SendStatusQuery(MSComm, target);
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
    // The port is closed before the switch, so that the console can open it again when it loads.
    leaveFor(ScreenId::Console);
}

void READ_Statu::Text1_Click() {
    clearReceiveLog();
}

void READ_Statu::ReplyStage(const ReplyBytes& reply) {
    // Kept before the checks, so lastRead also holds reads that are not recognised below.
    lastRead = reply.bytes;
    // Only the start of the read is looked at, and only a read that reaches
    // position 6: a shorter one is not recognised at all.
    if (!reply.at(Protocol::Pos::D1) || reply.at(Protocol::Pos::Lead0) != Protocol::Lead0 ||
        reply.at(Protocol::Pos::Lead1) != Protocol::Lead1)
        return;
    // D1 is the furthest position read, so the test above guarantees that this and the other
    // dereferences find a value.
    const std::uint8_t byte4 = *reply.at(Protocol::Pos::Command);
    const std::uint8_t byte5 = *reply.at(Protocol::Pos::D0);
    const std::uint8_t byte6 = *reply.at(Protocol::Pos::D1);
    switch (*reply.at(Protocol::Pos::Target)) {
    case std::uint8_t(Module1::StatusTarget::Inputs):
        // StatusKind has room for one pending row. If replies for two rows arrive between ticks,
        // the bytes of both are stored but the later one decides which row is painted.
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
        // A motor reply carries three status bytes, so the command position holds data here,
        // unlike in the other two replies, where byte4 is not used.
        MotorStatus12 = byte4;
        MotorStatus34 = byte5;
        MotorStatus56 = byte6;
        break;
    // An unknown target changes neither the stored bytes nor a row already waiting to be painted.
    default:
        break;
    }
}

void READ_Statu::CaseTimer_Timer() {
    // Each row sets StatusKind back to 0 before the next test: one row per tick.
    if (StatusKind == InputRow) {
        paintInputs();
        // Without this the same row would be painted again on every later tick.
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
    // For example, high byte 0x10 and low byte 0x05 give 0x1005, with bits 0, 2 and 12 set: inputs
    // 1, 3 and 13 turn red and the other ten white. Bits 13 to 15 have no lamp and are ignored.
    for (std::size_t i = 0; i < inputLamps.size(); ++i)
        Paint(inputLamps[i], Bit(word, int(i)));
}

void READ_Statu::paintOutputs() {
    // Built as for the inputs: 0x08 and 0x01 give 0x0801, so outputs 1 and 12 turn red. Bits 12 to
    // 15 are not shown.
    const unsigned word = unsigned(OutputStatusHigh) << 8 | OutputStatusLow;
    for (std::size_t i = 0; i < outputLamps.size(); ++i)
        Paint(outputLamps[i], Bit(word, int(i)));
}

void READ_Statu::paintMotors() {
    // Each byte carries two motors: the odd one in bit 4, the even one in bit 0.
    // A set bit shows white, a clear bit red.
    const std::uint8_t bytes[3] = {MotorStatus12, MotorStatus34, MotorStatus56};
    // i / 2 picks the byte and the parity of i the bit: motor 4 has i = 3, so it reads bit 0 of
    // MotorStatus34. With MotorStatus12 at 0x10, motor 1 turns white and motor 2 red.
    for (std::size_t i = 0; i < motorLamps.size(); ++i)
        Paint(motorLamps[i], Bit(bytes[i / 2], i % 2 == 0 ? 4 : 0), true);
}

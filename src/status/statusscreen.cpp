#include "statusscreen.h"

#include "formkit.h"
#include "look.h"
#include "words.h"

#include <QCoreApplication>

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
// lamp is named by its point and number (`name` fills in the number: "输入 3"),
// as its row's heading and its label show it.
template <std::size_t N>
void BuildRow(QWidget* screen, const LampPlace (&places)[N], Row tops, const QString& name,
              std::array<Lamp*, N>& lamps) {
    const QFont numberFont = SongFont(14.25, true);
    for (std::size_t i = 0; i < N; ++i) {
        const LampPlace& place = places[i];
        AddLabel(screen, place.labelName, QString::number(i + 1), numberFont,
                 {place.labelLeft, tops.labelTop, 375, 495}, Palette::Yellow(), {},
                 Qt::AlignCenter);
        lamps[i] = AddLamp(screen, place.lampName, {place.lampLeft, tops.lampTop, 495, 495});
        lamps[i]->setAccessibleName(name.arg(i + 1));
    }
}

// A caption of the screen's tables, and the long form of one worded short to
// fit its box (the same text, told apart by the comment "long form").
struct LongText {
    const char* source;
    const char* comment;
};
struct Caption {
    const char* text;
    LongText longForm;
};
QString Said(const char* text) {
    return Words("StatusScreen", text);
}
QString LongForm(const LongText& text) {
    return QCoreApplication::translate("StatusScreen", text.source, text.comment);
}

// The rows StatusKind names, in the order of its values from InputRow on: the
// query each one answers.
constexpr Protocol::CommandId RowQueries[] = {Protocol::CommandId::InputStatus,
                                              Protocol::CommandId::OutputStatus,
                                              Protocol::CommandId::MotorStatus};

constexpr const Protocol::CommandRow& QueryOf(std::int16_t kind) {
    return Protocol::Row(RowQueries[std::size_t(kind - 1)]);
}

std::int16_t KindOf(Protocol::CommandId query) {
    for (std::size_t i = 0; i < std::size(RowQueries); ++i)
        if (RowQueries[i] == query)
            return std::int16_t(i + 1);
    return StatusScreen::NoRow;
}

// Calls `each` with the position of every byte the row's values are read
// from, in the order of the row's values: frame order.
template <class Each> void ForEachValueByte(const Protocol::CommandRow& row, Each each) {
    for (const Protocol::DataValue& value : row.data)
        if (value.name != nullptr)
            for (int i = 0; i < Protocol::ByteCount(value.width); ++i)
                each(value.pos + i);
}

// Paints the lamps of a status word's points: each lamp red where the point
// is lit, white where it is not.
template <Protocol::CommandId Query, std::size_t N>
void PaintRow(const std::uint8_t* frame, const std::array<Lamp*, N>& lamps) {
    static_assert(N == Protocol::StatusPointCount(Query), "one lamp a point");
    for (std::size_t i = 0; i < N; ++i) {
        const int point = int(i + 1);
        const bool lit =
            Protocol::StatusPointLit(Query, Protocol::StatusPointBit(Query, frame, point));
        lamps[i]->setBackColour(lit ? Palette::Red() : Palette::White());
    }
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
    setUpWindow("READ_Statu", tr("读状态"), Palette::Lilac(), 12825, 6690, true);

    addLogBox(this, "Text1", font(), {2640, 0, 8175, 615});

    const QFont queryFont = SongFont(14.25);
    const struct {
        const char* name;
        Caption caption;
        QFont font;
        Twips at;
        void (StatusScreen::*clicked)();
    } buttons[] = {
        {"Command2",
         {QT_TRANSLATE_NOOP("StatusScreen", "读输入状态"),
          QT_TRANSLATE_NOOP3("StatusScreen", "读输入状态", "long form")},
         queryFont,
         {11160, 1200, 1575, 615},
         &StatusScreen::inputQueryButtonClicked},
        {"Command3",
         {QT_TRANSLATE_NOOP("StatusScreen", "读输出状态"),
          QT_TRANSLATE_NOOP3("StatusScreen", "读输出状态", "long form")},
         queryFont,
         {11160, 3240, 1575, 615},
         &StatusScreen::outputQueryButtonClicked},
        {"Command4",
         {QT_TRANSLATE_NOOP("StatusScreen", "读电机状态"),
          QT_TRANSLATE_NOOP3("StatusScreen", "读电机状态", "long form")},
         queryFont,
         {6600, 5160, 1575, 615},
         &StatusScreen::motorQueryButtonClicked},
        {"Command1",
         {QT_TRANSLATE_NOOP("StatusScreen", "返 回"), {}},
         SongFont(15.75),
         {11160, 5160, 1575, 615},
         &StatusScreen::backButtonClicked},
    };
    for (const auto& b : buttons) {
        const QString caption = Said(b.caption.text);
        ColourButton* button = AddButton(this, b.name, caption, b.font, b.at, Palette::Violet());
        if (b.caption.longForm.source != nullptr)
            GiveLongForm(button, caption, LongForm(b.caption.longForm));
        on(button, &QPushButton::clicked, b.clicked);
    }

    const QFont headingFont = SongFont(10.5, true);
    const struct {
        const char* name;
        Caption caption;
        Twips at;
    } headings[] = {
        {"Label32",
         {QT_TRANSLATE_NOOP("StatusScreen", "13路输入口状态："),
          QT_TRANSLATE_NOOP3("StatusScreen", "13路输入口状态：", "long form")},
         {0, 720, 1215, 495}},
        {"Label33",
         {QT_TRANSLATE_NOOP("StatusScreen", "12路输出口状态："),
          QT_TRANSLATE_NOOP3("StatusScreen", "12路输出口状态：", "long form")},
         {0, 2520, 1215, 495}},
        {"Label34",
         {QT_TRANSLATE_NOOP("StatusScreen", "6路电机状态："),
          QT_TRANSLATE_NOOP3("StatusScreen", "6路电机状态：", "long form")},
         {0, 4440, 855, 495}},
    };
    for (const auto& h : headings) {
        const QString caption = Said(h.caption.text);
        QLabel* heading = AddLabel(this, h.name, caption, headingFont, h.at, Palette::Yellow(), {},
                                   LabelAlignment);
        // The headings are narrower than their text: they wrap over two lines.
        heading->setWordWrap(true);
        GiveLongForm(heading, caption, LongForm(h.caption.longForm));
    }
}

void StatusScreen::buildLamps() {
    BuildRow(this, InputPlaces, InputRowTops, tr("输入 %1"), inputLamps);
    BuildRow(this, OutputPlaces, OutputRowTops, tr("输出 %1"), outputLamps);
    BuildRow(this, MotorPlaces, MotorRowTops, tr("电机 %1"), motorLamps);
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

std::array<std::uint8_t*, 3> StatusScreen::keptBytes(std::int16_t kind) {
    switch (kind) {
    case InputRow:
        return {&InputStatusHigh, &InputStatusLow, nullptr};
    case OutputRow:
        return {&OutputStatusHigh, &OutputStatusLow, nullptr};
    default:
        return {&MotorStatus12, &MotorStatus34, &MotorStatus56};
    }
}

void StatusScreen::ReplyStage(const ReplyBytes& reply) {
    lastRead = reply.bytes;
    // Only the start of the read is looked at, and only a read that holds all
    // of its query's values: a shorter one is not recognised at all.
    const Protocol::CommandRow* row = Protocol::StatusReplyRow(
        reinterpret_cast<const std::uint8_t*>(reply.bytes.constData()), int(reply.bytes.size()));
    if (row == nullptr)
        return;
    StatusKind = KindOf(row->id);
    const std::array<std::uint8_t*, 3> kept = keptBytes(StatusKind);
    std::size_t next = 0;
    ForEachValueByte(*row, [&](int pos) { *kept[next++] = *reply.at(pos); });
}

// A reply waiting to be painted is the only work of the tick.
bool StatusScreen::tickDue() const {
    return StatusKind != NoRow;
}

void StatusScreen::CaseTimer_Timer() {
    // One row per tick: the one the last recognised reply named.
    if (StatusKind == NoRow)
        return;
    paintDueRow();
    StatusKind = NoRow;
}

void StatusScreen::paintDueRow() {
    // The kept bytes back in their places of a frame, as the table reads the
    // points from one.
    std::uint8_t frame[Protocol::FrameSize] = {};
    const std::array<std::uint8_t*, 3> kept = keptBytes(StatusKind);
    std::size_t next = 0;
    ForEachValueByte(QueryOf(StatusKind), [&](int pos) { frame[pos] = *kept[next++]; });
    switch (StatusKind) {
    case InputRow:
        PaintRow<Protocol::CommandId::InputStatus>(frame, inputLamps);
        break;
    case OutputRow:
        PaintRow<Protocol::CommandId::OutputStatus>(frame, outputLamps);
        break;
    default:
        PaintRow<Protocol::CommandId::MotorStatus>(frame, motorLamps);
        break;
    }
}

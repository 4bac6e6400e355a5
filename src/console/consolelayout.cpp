// The console's layout as tables: its frames, then every control in the order
// the window makes them, frame by frame; the motor rows from MotorRowTable, the
// number fields from FieldTable (consolefields.h).
#include "consolelayout.h"

#include "colourbutton.h"
#include "fieldwords.h"
#include "look.h"
#include "portwords.h"
#include "seriallink.h"
#include "words.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cstring>

namespace {

struct ConsoleLayoutWords {
    Q_DECLARE_TR_FUNCTIONS(ConsoleLayoutWords)
};

constexpr char Context[] = "ConsoleLayoutWords";

QString Say(const char* source) {
    return Words(Context, source);
}

using ConsoleFields::MotorRowTable;
using ConsoleFields::Row;

// The captions that the operator's language says in a shorter form than the
// control's box has room for: the caption is the short form, and the long one
// (the same source with this disambiguation) is the control's tooltip and
// accessible description. Under Chinese both are the source text, and the
// control gets neither.
struct LongForm {
    const char* source;
    const char* comment;
};
constexpr LongForm LongForms[] = {
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "本站串口号为:", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "步进角:", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "细分数:", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "电机号", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "急停/到位反馈命令", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "加减频率：", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "回零信号", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "回零方向", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "回零速度", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "3或5电机选择", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "全部控制指令时，急停/到位反馈命令", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "13路外部输入测试", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "12路外部输出测试", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "输入测试", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "输出测试", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "参数保存", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "速度：", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "系统启动与停止", "long form"),
    QT_TRANSLATE_NOOP3("ConsoleLayoutWords", "RS232串口通信数控CNC(5-6轴)-RM4X", "long form"),
};

// The long form of `source`'s caption, or nothing when the language says the
// caption in full.
QString LongFormOf(const char* source, const QString& caption) {
    for (const LongForm& form : LongForms) {
        if (std::strcmp(form.source, source) != 0)
            continue;
        const QString longer = QCoreApplication::translate(Context, form.source, form.comment);
        return longer == QString::fromUtf8(source) || longer == caption ? QString() : longer;
    }
    return {};
}

// A caption's control tells its long form, and any help of its own, in its
// tooltip; its accessible description is the long form.
void Explain(QWidget* control, const char* source, const QString& caption, const char* help) {
    if (help != nullptr)
        control->setToolTip(Say(help));
    GiveLongForm(control, caption, LongFormOf(source, caption));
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

// What the port field's help tells: how to type a port number, the ports found
// now and the port this console has open.
QString PortFieldHelp(const SerialLink& comm) {
#ifdef Q_OS_WIN
    QString help = ConsoleLayoutWords::tr("串口号 n 即 COMn。");
#else
    QString help =
        ConsoleLayoutWords::tr("串口号 n 为本机串口中的第 n 个（从 1 起）：先本机自带串口 "
                               "ttyS，再 USB 串口 ttyUSB、ttyACM，同类按编号排列。");
#endif
    help += ConsoleLayoutWords::tr("\n可选串口（编号: 设备, 说明, 厂商, 序列号）：\n%1")
                .arg(PortWords::DescribeChoices(comm.ports().seen()));
    help += ConsoleLayoutWords::tr("\n面板版本 %1，Qt %2")
                .arg(QStringLiteral(PANEL_VERSION), QString::fromLatin1(qVersion()));
    if (comm.portOpen()) {
        help += ConsoleLayoutWords::tr("\n已打开：串口 %1（%2）")
                    .arg(comm.commPort())
                    .arg(comm.device());
        if (const auto latency = comm.latencyTimerMs()) {
            help += ConsoleLayoutWords::tr("，USB 延迟定时器 %1 ms").arg(*latency);
            if (*latency > 1)
                help += ConsoleLayoutWords::tr("（可用 udev 规则设为 1 ms，见使用说明）");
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
    PortHelpRefresher(QObject* parent, const SerialLink& comm) : QObject(parent), m_comm(comm) {}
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

    const SerialLink& m_comm;
    bool m_fresh = false; // made since the pointer or the focus last came
};

// A size and weight of the screens' face.
struct Face {
    double points;
    bool bold = false;
};
QFont FontOf(Face face) {
    return SongFont(face.points, face.bold);
}

// The font of every control that has none of its own.
constexpr Face Plain{9};

// The frames, and the window itself, that the controls stand in.
enum class In : std::size_t {
    Port,
    Step,
    Motors,
    Speed,
    InputTest,
    OutputTest,
    Status,
    System,
    Notes,
    Window,
};

struct FrameDesign {
    const char* name;
    const char* caption;
    Face face;
    Twips at;
    QColor (*captionColour)() = nullptr;
};

// In the order of In; every frame's back is the screen's.
const FrameDesign FrameTable[] = {
    {"Frame4",
     QT_TRANSLATE_NOOP("ConsoleLayoutWords", "串口选择"),
     {12, true},
     {120, 720, 14175, 1095}},
    {"Frame3",
     QT_TRANSLATE_NOOP("ConsoleLayoutWords", "步进电机参数设定"),
     {12, true},
     {120, 1920, 14175, 1335}},
    {"Frame1", "", {12}, {120, 3240, 14175, 6135}, Palette::Red},
    {"Frame7",
     QT_TRANSLATE_NOOP("ConsoleLayoutWords", "运行速度(RPM)"),
     {12, true},
     {120, 9360, 14175, 1095}},
    {"Frame5",
     QT_TRANSLATE_NOOP("ConsoleLayoutWords", "13路外部输入测试"),
     {9, true},
     {14520, 840, 1935, 1335},
     Palette::Red},
    {"Frame6",
     QT_TRANSLATE_NOOP("ConsoleLayoutWords", "12路外部输出测试"),
     {9, true},
     {14520, 2520, 1935, 1335},
     Palette::Red},
    {"Frame9",
     QT_TRANSLATE_NOOP("ConsoleLayoutWords", "读状态"),
     {14.25, true},
     {14520, 4200, 1935, 1335},
     Palette::Red},
    {"Frame8",
     QT_TRANSLATE_NOOP("ConsoleLayoutWords", "系统启动与停止"),
     {9, true},
     {14520, 6120, 1935, 4335},
     Palette::Red},
    {"Frame2",
     QT_TRANSLATE_NOOP("ConsoleLayoutWords", "本界面操作说明"),
     {9, true},
     {16560, 840, 2895, 8895},
     Palette::Red},
};

// One control of the layout; the rows below say which kind and its details.
enum class Kind { Label, WrapLabel, Field, Button, SystemButton, MotorRows, Slider, Notes };

} // namespace

struct ConsoleLayout::Piece {
    Kind kind;
    In in;
    const char* name = nullptr;
    const char* caption = "";
    Face face = Plain;
    Twips at{};
    QColor (*back)() = nullptr;
    QColor (*text)() = nullptr;
    std::size_t id = 0; // a field's ConsoleField, a button's ConsoleButton
    const char* accessibleName = nullptr;
    const char* help = nullptr; // the tooltip
    // The size of a translated caption where the language's shortest caption
    // needs a smaller one than the source text (0: the same).
    double translatedPoints = 0;
};

namespace {

using Piece = ConsoleLayout::Piece;

// The font of `piece`'s caption: its own, or the smaller one of a translation.
QFont CaptionFont(const Piece& piece, const QString& caption) {
    if (piece.translatedPoints > 0 && caption != QString::fromUtf8(piece.caption))
        return FontOf({piece.translatedPoints, piece.face.bold});
    return FontOf(piece.face);
}

constexpr Piece Label(In in, const char* name, const char* caption, Face face, Twips at,
                      QColor (*back)() = Palette::Lilac, QColor (*text)() = nullptr) {
    return {Kind::Label, in, name, caption, face, at, back, text};
}
// The same with a smaller size for a translated caption.
constexpr Piece Label(In in, const char* name, const char* caption, Face face, Twips at,
                      double translatedPoints, QColor (*back)() = Palette::Lilac) {
    Piece piece = Label(in, name, caption, face, at, back);
    piece.translatedPoints = translatedPoints;
    return piece;
}
// The system frame's labels, wrapped in their narrow boxes.
constexpr Piece WrapLabel(const char* name, const char* caption, Twips at) {
    return {Kind::WrapLabel, In::System, name, caption, Plain, at, Palette::Violet};
}
constexpr Piece Field(In in, ConsoleField field) {
    Piece piece{Kind::Field, in};
    piece.id = std::size_t(field);
    return piece;
}
constexpr Piece Button(In in, ConsoleButton button, const char* name, const char* caption,
                       Face face, Twips at, const char* accessibleName = nullptr,
                       const char* help = nullptr) {
    return {Kind::Button,   in,  name, caption, face, at, nullptr, nullptr, std::size_t(button),
            accessibleName, help};
}
// A button drawn by the desktop, in its own colours.
constexpr Piece SystemButton(In in, ConsoleButton button, const char* name, const char* caption,
                             Twips at, const char* accessibleName) {
    Piece piece = Button(in, button, name, caption, {15.75, true}, at, accessibleName);
    piece.kind = Kind::SystemButton;
    return piece;
}
// A group of controls made by a function of its own (the motor rows, the
// slider, the notes).
constexpr Piece Block(Kind kind, In in) {
    return {kind, in};
}

constexpr Face Large{15.75};
constexpr Face LargeBold{15.75, true};
constexpr Face Heading{15, true};
// The switches to the other screens stand at the same place in their frames.
constexpr Twips SwitchButton{120, 480, 1575, 615};

using B = ConsoleButton;
using F = ConsoleField;

// clang-format off
const Piece LayoutTable[] = {
    // The port choice and exit.
    Label(In::Port, "Label10", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "本站串口号为:"), Large, {1680, 480, 2175, 375}),
    Field(In::Port, F::Port),
    Button(In::Port, B::Port, "Command1", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确 定"), {14.25, true}, {5400, 360, 1335, 495},
           QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确 定：本站串口号")),
    Label(In::Port, "Label12", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "精确控制  稳定可靠"), Large, {6840, 480, 3855, 375}),
    Button(In::Port, B::Exit, "exitcmd", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "退 出"), LargeBold, {11040, 360, 1095, 495}),

    // The step parameters, stop mode and feedback.
    Label(In::Step, "Label1", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "步进角:"), Large, {1800, 480, 1335, 375}),
    Field(In::Step, F::StepAngle),
    Label(In::Step, "Label13", "°", Large, {3840, 360, 255, 495}),
    Label(In::Step, "Label7", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "细分数:"), Large, {4200, 480, 1335, 375}, 12),
    Field(In::Step, F::Microsteps),
    Button(In::Step, B::StepConfig, "Command16", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确 定"), LargeBold, {6480, 360, 1215, 495},
           QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确 定：步进角、细分数")),
    Label(In::Step, "Label19", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "电机号"), Large, {8880, 240, 1575, 375}),
    Field(In::Step, F::MotorNumber),
    Label(In::Step, "Label22", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "急停/到位反馈命令"), {9, true}, {10080, 360, 1815, 375}),
    Field(In::Step, F::Feedback),
    SystemButton(In::Step, B::Feedback, "Command18", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确定"), {12840, 240, 1095, 375},
                 QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确定：急停/到位反馈命令")),
    Label(In::Step, "Label18", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "停止模式"), Large, {10320, 720, 1575, 375}, 14.25),
    Field(In::Step, F::StopMode),
    SystemButton(In::Step, B::StopMode, "Command13", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确定"), {12840, 720, 1095, 375},
                 QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确定：停止模式")),

    // The column headings, the six motor rows and the download of their
    // directions and distances.
    Label(In::Motors, "Label5", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "方向选择"), Heading, {4560, 240, 1335, 375}, 11.25, Palette::PaleYellow),
    Label(In::Motors, "Label8", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "运行距离"), Heading, {6360, 240, 1335, 375}, 11.25, Palette::Yellow),
    Label(In::Motors, "Label15", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "回零信号"), Heading, {7920, 240, 1335, 375}, 11.25, Palette::Yellow),
    Label(In::Motors, "Label16", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "回零方向"), Heading, {9480, 240, 1335, 375}, 11.25, Palette::Yellow),
    Label(In::Motors, "Label17", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "回零速度"), Heading, {11040, 240, 1335, 375}, 11.25, Palette::Yellow),
    Block(Kind::MotorRows, In::Motors),
    Button(In::Motors, B::Distance, "Command8", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确 定"), LargeBold, {6360, 5520, 1335, 495},
           QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确 定：方向选择、运行距离")),

    // The speed and acceleration.
    Block(Kind::Slider, In::Speed),
    Label(In::Speed, "Label20", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "加减频率："), {14.25}, {6360, 480, 1455, 375}, nullptr),
    Field(In::Speed, F::Acceleration),
    Label(In::Speed, "Label21", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "速度："), Large, {9840, 480, 855, 375}, nullptr),
    Field(In::Speed, F::Speed),
    Button(In::Speed, B::Speed, "Command15", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确 定"), LargeBold, {12480, 360, 1455, 495},
           QT_TRANSLATE_NOOP("ConsoleLayoutWords", "确 定：运行速度、加减频率")),

    // The switches to the other screens.
    Button(In::InputTest, B::InputTest, "Srcmd", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "输入测试"), LargeBold, SwitchButton),
    Button(In::OutputTest, B::OutputTest, "Sccmd", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "输出测试"), LargeBold, SwitchButton),
    Button(In::Status, B::Status, "Command17", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "读状态"), LargeBold, SwitchButton),

    // The whole-system commands. Esc stops all motors from anywhere in the
    // window, its popups and its report (the screen's stop key).
    WrapLabel("Label24", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "3或5电机选择"), {240, 360, 615, 375}),
    Field(In::System, F::MotorSelect),
    WrapLabel("Label25", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "全部控制指令时，急停/到位反馈命令"), {240, 840, 735, 975}),
    Field(In::System, F::AllFeedback),
    Button(In::System, B::RunAll, "Stcmd", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "全部运行"), LargeBold, {240, 1920, 1455, 615}),
    Button(In::System, B::StopAll, "Ticmd", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "全部停止"), LargeBold, {240, 2760, 1455, 615}, nullptr,
           QT_TRANSLATE_NOOP("ConsoleLayoutWords", "全部电机停止（Esc 键：在本窗口任何位置按 Esc 也发出全部停止）")),
    Button(In::System, B::Save, "Command14", QT_TRANSLATE_NOOP("ConsoleLayoutWords", "参数保存"), LargeBold, {240, 3600, 1455, 615}),

    Block(Kind::Notes, In::Notes),
};
// clang-format on

// The operating notes, one text per note, its lines as the list shows them;
// the blanks at either end belong to the lines, and a blank line stands
// before, between and after the notes.
const char* const NoteTable[] = {
    QT_TRANSLATE_NOOP("ConsoleLayoutWords", "1-本界面主要实现单轴步进\n"
                                            "  电机的正反转及其转速的\n"
                                            "  调节 "),
    QT_TRANSLATE_NOOP("ConsoleLayoutWords", "2-运行距离设置为脉冲数据\n"
                                            "  电机转一圈，控制器发送\n"
                                            "  的脉冲数据。 \n"
                                            "  如细分为8，步距角为1.8\n"
                                            "  度，那么脉冲数据为： \n"
                                            "  360/1.8 *8(细分)=1600 "),
    QT_TRANSLATE_NOOP("ConsoleLayoutWords", "3-0正向即电机正转,1反向\n"
                                            "  即电机反转。"),
    QT_TRANSLATE_NOOP("ConsoleLayoutWords", "4-运行速度,即电机每分钟\n"
                                            "  所运行的速度。\n"
                                            "  如：100RPM，即电机每分\n"
                                            "  钟100转"),
    QT_TRANSLATE_NOOP("ConsoleLayoutWords", "5-注意:三轴和五轴不能同时\n"
                                            "   工作,当点击的按钮出现\n"
                                            "   20秒没有恢复本色,请再\n"
                                            "   点击一次。"),
};
const QString NoteBreak = QStringLiteral("   ");

const char* const DirectionItems[2] = {QT_TRANSLATE_NOOP("ConsoleLayoutWords", "0正向"),
                                       QT_TRANSLATE_NOOP("ConsoleLayoutWords", "1反向")};

// A motor row's buttons: caption, left edge and colour, in MotorButton order.
struct MotorButtonDesign {
    const char* caption;
    const char* accessibleName; // %1: the row's caption
    int left;
    int width;
    QColor (*back)();
};
const MotorButtonDesign MotorButtonTable[3] = {
    {QT_TRANSLATE_NOOP("ConsoleLayoutWords", "运 行"),
     QT_TRANSLATE_NOOP("ConsoleLayoutWords", "%1运 行"), 1920, 1095, Palette::Green},
    {QT_TRANSLATE_NOOP("ConsoleLayoutWords", "停 止"),
     QT_TRANSLATE_NOOP("ConsoleLayoutWords", "%1停 止"), 3120, 1095, Palette::Pink},
    {QT_TRANSLATE_NOOP("ConsoleLayoutWords", "回 零"),
     QT_TRANSLATE_NOOP("ConsoleLayoutWords", "%1回 零"), 12600, 1335, IdleColour},
};

// The motor columns' fields, in the order of m_columns.
constexpr ConsoleField Columns[4] = {ConsoleField::Distance, ConsoleField::HomeSignal,
                                     ConsoleField::HomeDirection, ConsoleField::HomeSpeed};

QColor ColourOf(QColor (*colour)()) {
    return colour != nullptr ? colour() : QColor();
}

// A motor row's control as assistive technology names it: %1 the row's
// caption, %2 the control's column.
QString InMotorRow(const QString& motor, const QString& column) {
    //: The name of a motor row's control: the row's caption, then the column's.
    return ConsoleLayoutWords::tr("%1%2").arg(motor, column);
}

} // namespace

namespace {

// The frames, by In; the window itself last.
using FrameWidgets = std::array<QWidget*, std::size(FrameTable) + 1>;

FrameWidgets MakeFrames(QWidget* screen) {
    FrameWidgets frames{};
    for (std::size_t i = 0; i < std::size(FrameTable); ++i) {
        const FrameDesign& f = FrameTable[i];
        const QString caption = *f.caption ? Say(f.caption) : QString();
        frames[i] = AddFrame(screen, f.name, caption, FontOf(f.face), f.at, Palette::Lilac(),
                             ColourOf(f.captionColour));
        Explain(frames[i], f.caption, caption, nullptr);
    }
    frames[std::size_t(In::Window)] = screen;
    return frames;
}

} // namespace

ConsoleLayout::ConsoleLayout(QWidget* screen, const SerialLink& link, const LogMaker& makeLog) {
    const char* const heading =
        QT_TRANSLATE_NOOP("ConsoleLayoutWords", "RS232串口通信数控CNC(5-6轴)-RM4X");
    QLabel* title = AddLabel(screen, "Label11", Say(heading), SongFont(21.75, true),
                             {240, 120, 7935, 495}, Palette::Lilac(), Palette::Blue());
    Explain(title, heading, title->text(), nullptr);
    makeLog(screen, "Text12", FontOf(Plain), {8280, 120, 11055, 615});
    const FrameWidgets frames = MakeFrames(screen);
    for (const Piece& piece : LayoutTable)
        build(piece, frames[std::size_t(piece.in)]);
    QLineEdit* port = box(ConsoleField::Port);
    port->installEventFilter(new PortHelpRefresher(port, link));
    describe();
}

void ConsoleLayout::build(const Piece& p, QWidget* frame) {
    const QString caption = Say(p.caption);
    QWidget* made = nullptr;
    switch (p.kind) {
    case Kind::Label:
        made = AddLabel(frame, p.name, caption, CaptionFont(p, caption), p.at, ColourOf(p.back),
                        ColourOf(p.text));
        break;
    case Kind::WrapLabel: {
        // Wrapping before it is set up: the form kit fits an English caption
        // by its words.
        auto* label = new TightWrapLabel(caption, frame);
        label->setWordWrap(true);
        made = SetUpLabel(label, p.name, FontOf(p.face), p.at, ColourOf(p.back));
        break;
    }
    case Kind::Field:
        m_fields[p.id] = AddField(frame, ConsoleFields::FieldTable[p.id]);
        break;
    case Kind::Button:
    case Kind::SystemButton:
        m_buttons[p.id] =
            p.kind == Kind::Button
                ? AddButton(frame, p.name, caption, FontOf(p.face), p.at, IdleColour())
                : AddSystemButton(frame, p.name, caption, FontOf(p.face), p.at);
        if (p.accessibleName != nullptr)
            m_buttons[p.id]->setAccessibleName(Say(p.accessibleName));
        made = m_buttons[p.id];
        break;
    case Kind::MotorRows:
        return buildMotorRows(frame);
    case Kind::Slider:
        return buildSlider(frame);
    case Kind::Notes:
        return buildNotes(frame);
    }
    if (made != nullptr)
        Explain(made, p.caption, caption, p.help);
}

// The six rows of motor controls; each number box takes its column's row of
// the field table, at the motor row's top.
void ConsoleLayout::buildMotorRows(QWidget* frame) {
    const QFont buttonFont = FontOf(LargeBold);
    for (std::size_t i = 0; i < std::size(MotorRowTable); ++i) {
        const ConsoleFields::MotorRowNames& d = MotorRowTable[i];
        const QString motor = Say(d.caption);
        AddLabel(frame, d.label, motor, FontOf({12}), {240, d.top + 120, 1455, 375},
                 WindowBackground(), WindowText());
        const char* const names[3] = {d.run, d.stop, d.home};
        for (std::size_t b = 0; b < 2; ++b) {
            const MotorButtonDesign& m = MotorButtonTable[b];
            m_motorButtons[i][b] = AddButton(frame, names[b], Say(m.caption), buttonFont,
                                             {m.left, d.top, m.width, 495}, m.back());
        }
        auto* direction = new QComboBox(frame);
        Place(direction, d.direction, FontOf(Large), {4320, d.top, 1815, 435});
        direction->setEditable(true);
        direction->setInsertPolicy(QComboBox::NoInsert);
        SetFieldColours(direction, Palette::Cyan());
        m_directions[i] = direction;
        const char* const columnNames[4] = {d.distance, d.homeSignal, d.homeDirection, d.homeSpeed};
        for (std::size_t c = 0; c < std::size(Columns); ++c) {
            FieldRow row = Row(Columns[c]);
            row.name = columnNames[c];
            row.at.top = d.top;
            m_columns[c][i] = AddField(frame, row, motor);
        }
        const MotorButtonDesign& home = MotorButtonTable[std::size_t(MotorButton::Home)];
        m_motorButtons[i][2] = AddButton(frame, names[2], Say(home.caption), buttonFont,
                                         {home.left, d.top, home.width, 495}, home.back());
    }
}

void ConsoleLayout::buildSlider(QWidget* frame) {
    const FieldRule& speed = Row(ConsoleField::Speed).rule;
    m_speedSlider = new QScrollBar(Qt::Horizontal, frame);
    Place(m_speedSlider, "HScroll1", FontOf(Plain), {240, 480, 5535, 255});
    m_speedSlider->setRange(int(speed.low), int(speed.high));
    m_speedSlider->setValue(100);
    m_speedSlider->setSingleStep(1);
    m_speedSlider->setPageStep(1);
    // The value changes when a drag of the thumb ends, not on every pixel of it.
    m_speedSlider->setTracking(false);
}

void ConsoleLayout::buildNotes(QWidget* frame) {
    m_notes = new QListWidget(frame);
    Place(m_notes, "List1", FontOf({9, true}), {120, 240, 2655, 8520});
    SetFieldColours(m_notes, Palette::Cyan());
}

// Accessible names are the fields' labels ("步进电机一：" and the column's
// heading in a motor row); number fields say what they accept.
void ConsoleLayout::describe() {
    // The number fields are described as the form kit makes them.
    for (std::size_t i = 0; i < std::size(MotorRowTable); ++i) {
        const QString motor = Say(MotorRowTable[i].caption);
        DescribeField(m_directions[i], InMotorRow(motor, ConsoleLayoutWords::tr("方向选择")));
        for (std::size_t b = 0; b < 3; ++b)
            m_motorButtons[i][b]->setAccessibleName(
                Say(MotorButtonTable[b].accessibleName).arg(motor));
    }
    DescribeField(m_speedSlider, ConsoleLayoutWords::tr("速度（滑块）"),
                  Row(ConsoleField::Speed).rule);
    DescribeField(m_notes, ConsoleLayoutWords::tr("本界面操作说明"));
}

void ConsoleLayout::fill() {
    for (QComboBox* direction : m_directions) {
        for (const char* item : DirectionItems)
            direction->addItem(Say(item));
    }
    for (QComboBox* direction : m_directions)
        direction->setCurrentText(Say(DirectionItems[0]));
    box(ConsoleField::Speed)->setText(QString::number(m_speedSlider->value()));
    for (const char* note : NoteTable) {
        m_notes->addItem(NoteBreak);
        for (const QString& line : Say(note).split(QLatin1Char('\n')))
            m_notes->addItem(line);
    }
    m_notes->addItem(NoteBreak);
}

ColourButton* ConsoleLayout::colourButton(ConsoleButton which) const {
    return static_cast<ColourButton*>(button(which));
}

ColourButton* ConsoleLayout::motorButton(MotorButton which, int motor) const {
    return m_motorButtons.at(std::size_t(motor) - 1)[std::size_t(which)];
}

ColourButton* ConsoleLayout::chainButton(DownloadChains::ChainButton chain) const {
    switch (chain) {
    case DownloadChains::ChainButton::StepConfig:
        return colourButton(ConsoleButton::StepConfig);
    case DownloadChains::ChainButton::Distance:
        return colourButton(ConsoleButton::Distance);
    case DownloadChains::ChainButton::Speed:
        return colourButton(ConsoleButton::Speed);
    case DownloadChains::ChainButton::None:
        break;
    }
    return nullptr;
}

QLineEdit* ConsoleLayout::box(ConsoleField field, int motor) const {
    for (std::size_t c = 0; c < std::size(Columns); ++c)
        if (Columns[c] == field)
            return m_columns[c].at(std::size_t(motor) - 1);
    return m_fields.at(std::size_t(field));
}

double ConsoleLayout::read(ConsoleField field, int motor) const {
    return ReadField(Row(field), box(field, motor));
}

std::int16_t ConsoleLayout::readWhole(ConsoleField field, int motor) const {
    return std::int16_t(read(field, motor));
}

FieldNumber ConsoleLayout::convert(ConsoleField field, int motor) const {
    return ConvertField(Row(field), box(field, motor));
}

std::int16_t ConsoleLayout::check(ConsoleField field, const FieldNumber& number) const {
    return std::int16_t(CheckField(Row(field), number));
}

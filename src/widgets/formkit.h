#pragma once
// The form kit: every control of the screens is made here. Each maker places the
// control by twips, gives it its font, colours and object name (the control's
// name on its screen); DescribeField gives its accessible name and tooltip and
// PrepareKeyboard its keyboard behaviour.
//
// What a screen's controls tell assistive technology and the keyboard user:
// every field's accessible name is its label, a number field's tooltip gives the
// range it accepts, every button is activated by Enter and Space when it has the
// focus and shows a focus frame, and Tab goes through the controls in reading
// order. One place for all three screens.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QString>

class ColourButton;
class Lamp;
class LogBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// A place and size in twips, as a window's design gives them.
struct Twips {
    int left;
    int top;
    int width;
    int height;
};

// Names, sets the font of and places any control.
void Place(QWidget* w, const char* name, const QFont& font, Twips at);

// A frame: its back is the given colour (the screen's when none is given), its
// caption the given text colour (the desktop's when none is given).
QGroupBox* AddFrame(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                    Twips at, const QColor& back = {}, const QColor& captionColour = {});

// Labels keep their text at the top left of their box, so that a label set
// 120 twips below its text box stands level with the box's text. No back colour
// given: the label is transparent.
constexpr Qt::Alignment TopLeft = Qt::AlignLeft | Qt::AlignTop;
QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                 Twips at, const QColor& back = {}, const QColor& text = {},
                 Qt::Alignment alignment = TopLeft);
// The same for a label of a kind of its own (made by the caller).
QLabel* SetUpLabel(QLabel* label, const char* name, const QFont& font, Twips at,
                   const QColor& back = {}, const QColor& text = {},
                   Qt::Alignment alignment = TopLeft);

// How a text box looks: the toolkit's frame, a thin grey line, or none (a bare
// indicator).
enum class TextFrame { Framed, Thin, Bare };
// A text box; no back colour given: the desktop's.
QLineEdit* AddText(QWidget* parent, const char* name, const QString& text, const QFont& font,
                   Twips at, const QColor& back = {}, Qt::Alignment alignment = Qt::AlignLeft,
                   TextFrame frame = TextFrame::Framed);

// What a number field accepts and how its text becomes the value a frame
// carries. The range is written here once: the reading enforces it, and the
// tooltip and the failure text show it.
struct FieldRule {
    enum class Reading {
        // The leading number, rounded half to even, times `scale`; the value must
        // lie in [low, high] (in the frame's units).
        Rounded,
        // The whole text as one number, rounded to a whole number in [low, high].
        WholeText,
        // The leading number as typed; its whole part must lie in [low, high].
        // The frame's builder rounds the rest.
        AsTyped,
    };
    Reading reading = Reading::Rounded;
    double low = -32768;
    double high = 32767;
    // Frame units per unit typed: 100 reads degrees as hundredths of a degree.
    double scale = 1;
    // What the tooltip adds after the range ("（度）"), translated in the
    // context "FieldNotes" (QT_TRANSLATE_NOOP("FieldNotes", "（度）")); nullptr:
    // the tooltip gives no range (the field has help of its own).
    const char* note = "";
};

// The rules of the usual fields: one byte, a 16-bit pair of bytes.
constexpr FieldRule ByteField{FieldRule::Reading::Rounded, 0, 255};
constexpr FieldRule WordField{FieldRule::Reading::Rounded, 0, 32767};

// The values `rule` accepts as the operator types them ("0～2.55").
QString RangeText(const FieldRule& rule);

// One field of a screen: its object name, its key (its identity: what its
// failures name, and what finds its caption among the fields' words), what it
// accepts, its place and how it looks when the screen is made.
struct FieldRow {
    const char* name;
    const char* key;
    FieldRule rule;
    Twips at;
    const char* text = "";
    double points = 9;
    QColor (*back)() = nullptr;
    Qt::Alignment alignment = Qt::AlignLeft;
    TextFrame frame = TextFrame::Framed;
};

// The row's text box in `parent`, named, placed, filled and described by the row;
// its accessible name is `namePrefix` and the caption of the row's key
// ("步进电机一：" "运行距离"), and it carries the key for the reports.
QLineEdit* AddField(QWidget* parent, const FieldRow& row, const QString& namePrefix = {});

// The value `text` gives under `rule`, or a Failure naming the field `key`, the
// text and the accepted range. A rounded value that the reading turns into a 16-bit
// number is shown as rounded, as the frame would carry it; any other as typed.
double ReadField(const FieldRule& rule, const QString& key, const QString& text);
// The same for the row's box.
double ReadField(const FieldRow& row, const QLineEdit* box);

// The same reading in its two stages, for a command that takes several fields
// and reports them in the order the controller's software did: each field is
// first turned into a 16-bit number (ConvertField), then checked against its
// range (CheckField). A field that fails the first stage is reported before
// any that fails only the second.
struct FieldNumber {
    double typed;
    double value;
};
FieldNumber ConvertField(const FieldRow& row, const QLineEdit* box);
double CheckField(const FieldRow& row, const FieldNumber& number);

ColourButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                        const QFont& font, Twips at, const QColor& back);
// A button drawn by the desktop, in its own colours.
QPushButton* AddSystemButton(QWidget* parent, const char* name, const QString& caption,
                             const QFont& font, Twips at);
Lamp* AddLamp(QWidget* parent, const char* name, Twips at);
LogBox* AddLogBox(QWidget* parent, const char* name, const QFont& font, Twips at);

// The back and text colours of a field (a text box, a combo box, a list): on a
// fixed back colour, black text; with none given, the desktop's base and text.
void SetFieldColours(QWidget* field, const QColor& back);

// Sets the window (back) colour of a widget and fills its back with it.
void SetBack(QWidget* widget, const QColor& colour);

// `name` is the field's label as the operator reads it ("步进角",
// "步进电机一：运行距离"; an editable combo box's text field bears it too);
// `range` the values it accepts ("0～255"), shown in its tooltip in front of
// any help the field already has.
void DescribeField(QWidget* field, const QString& name, const QString& range = {});
// The same with the range and note of `rule` (none when its note is nullptr).
void DescribeField(QWidget* field, const QString& name, const FieldRule& rule);

// A caption worded short to fit its box: its long form (the same source text
// told apart by the comment "long form") becomes the control's accessible
// description and heads its tooltip, above any help the tooltip already
// gives. Where the two are one text, as in Chinese, nothing changes.
void GiveLongForm(QWidget* control, const QString& caption, const QString& longForm);

// The controls of `screen` that Tab visits, in reading order: frames (group
// boxes) that stand one above the other at the same left edge form a column;
// columns and the controls outside any frame are read in rows from top to
// bottom, left to right within a row; a column from its top frame down; inside
// each frame its controls the same way, row by row.
QList<QWidget*> ReadingOrder(QWidget* screen);

// Buttons: Enter and Space activate the focused one; focus by Tab and click.
// Then the Tab order of ReadingOrder. Call once the screen's controls exist.
void PrepareKeyboard(QWidget* screen);

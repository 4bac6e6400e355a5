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

ColourButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                        const QFont& font, Twips at, const QColor& back);
// A button drawn by the desktop, in its own colours.
QPushButton* AddSystemButton(QWidget* parent, const char* name, const QString& caption,
                             const QFont& font, Twips at);
Lamp* AddLamp(QWidget* parent, const char* name, Twips at);
LogBox* AddLogBox(QWidget* parent, const char* name, const QFont& font, Twips at);

// Sets the window (back) colour of a widget and fills its back with it.
void SetBack(QWidget* widget, const QColor& colour);

// `name` is the field's label as the operator reads it ("步进角",
// "步进电机一：运行距离"); `range` the values it accepts ("0～255"), shown in its
// tooltip in front of any help the field already has.
void DescribeField(QWidget* field, const QString& name, const QString& range = {});

// The controls of `screen` that Tab visits, in reading order: frames (group
// boxes) that stand one above the other at the same left edge form a column;
// columns and the controls outside any frame are read in rows from top to
// bottom, left to right within a row; a column from its top frame down; inside
// each frame its controls the same way, row by row.
QList<QWidget*> ReadingOrder(QWidget* screen);

// Buttons: Enter and Space activate the focused one; focus by Tab and click.
// Then the Tab order of ReadingOrder. Call once the screen's controls exist.
void PrepareKeyboard(QWidget* screen);

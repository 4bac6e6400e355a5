#include "formkit.h"

#include "colourbutton.h"
#include "failure.h"
#include "fieldwords.h"
#include "lamp.h"
#include "logbox.h"
#include "look.h"
#include "numbers.h"
#include "report.h"
#include "speak.h"
#include "words.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct FormWords {
    Q_DECLARE_TR_FUNCTIONS(FormWords)
};

// The widest of a caption's lines ("\n" breaks it), or of its words where the
// box wraps it, as far as its ink reaches, and the height its lines take.
QSizeF CaptionSize(const QString& caption, const QFont& font, bool wraps) {
    const QFontMetricsF metrics(font);
    const QStringList lines = caption.split(QLatin1Char('\n'));
    qreal widest = 0;
    for (const QString& line : lines) {
        const QStringList pieces =
            wraps ? line.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{line};
        // A last character such as a colon keeps a blank at its right that
        // no ink fills: the Chinese captions' "10:" stands so in its box.
        for (const QString& piece : pieces)
            if (!piece.isEmpty())
                widest =
                    std::max(widest, metrics.horizontalAdvance(piece) -
                                         std::max<qreal>(0, metrics.rightBearing(piece.back())));
    }
    const qreal height =
        lines.size() > 1 ? qreal(lines.size() - 1) * metrics.lineSpacing() + metrics.ascent() : 0;
    return {widest, height};
}

// An English caption that its box cannot hold at the design's size, even in
// its short wording and on two lines, is drawn smaller, by half points, down
// to 9 pt (a design size below that stays). Chinese captions keep the
// design's size: the design was made for them.
void FitEnglishCaption(QWidget* control, const QString& caption, const QSizeF& room,
                       bool wraps = false) {
    if (SpokenLanguage() != UiLanguage::English || caption.isEmpty())
        return;
    QFont font = control->font();
    const qreal floor = std::min<qreal>(9, font.pointSizeF());
    auto fits = [&] {
        const QSizeF needed = CaptionSize(caption, font, wraps);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    while (!fits() && font.pointSizeF() - 0.5 >= floor - 1e-9)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    control->setFont(font);
}

// The room a button's caption has: inside the frame a coloured button draws
// (3 px with the focus).
QSizeF ButtonRoom(const QWidget* button) {
    return QSizeF(button->size()) - QSizeF(6, 6);
}

} // namespace

void Place(QWidget* w, const char* name, const QFont& font, Twips at) {
    // The name is decoded as Latin-1, while field captions in this code are decoded as UTF-8, so
    // Chinese text cannot go here.
    w->setObjectName(QString::fromLatin1(name));
    w->setFont(font);
    PlaceTwips(w, at.left, at.top, at.width, at.height);
}

void SetFieldColours(QWidget* field, const QColor& back) {
    QPalette palette = field->palette();
    const QPalette& theme = QApplication::palette();
    palette.setColor(QPalette::Base, back.isValid() ? back : theme.color(QPalette::Base));
    palette.setColor(QPalette::Text,
                     back.isValid() ? Palette::Black() : theme.color(QPalette::Text));
    field->setPalette(palette);
}

void SetBack(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // A child widget does not fill its own background by default, so without this the new Window
    // colour would not show.
    widget->setAutoFillBackground(true);
}

QGroupBox* AddFrame(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                    Twips at, const QColor& back, const QColor& captionColour) {
    auto* frame = new QGroupBox(caption, parent);
    Place(frame, name, font, at);
    QPalette palette = frame->palette();
    if (back.isValid())
        palette.setColor(QPalette::Window, back);
    // Every frame stands on its screen's fixed back colour, or fills itself with one.
    palette.setColor(QPalette::WindowText,
                     captionColour.isValid() ? captionColour : Palette::Black());
    frame->setPalette(palette);
    frame->setAutoFillBackground(back.isValid());
    // The title stands between the frame's rounded corners.
    FitEnglishCaption(frame, caption, QSizeF(frame->width() - 16, 1e6));
    return frame;
}

QLabel* SetUpLabel(QLabel* label, const char* name, const QFont& font, Twips at, const QColor& back,
                   const QColor& text, Qt::Alignment alignment) {
    Place(label, name, font, at);
    label->setAlignment(alignment);
    QPalette palette = label->palette();
    // A label without a back colour of its own stands on its frame's or its
    // screen's fixed colour: its text, where none is given, is black on every
    // theme, as it is on one of the fixed colours.
    palette.setColor(QPalette::WindowText, text.isValid() ? text : Palette::Black());
    if (back.isValid()) {
        palette.setColor(QPalette::Window, back);
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
    FitEnglishCaption(label, label->text(), label->size(), label->wordWrap());
    return label;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                 Twips at, const QColor& back, const QColor& text, Qt::Alignment alignment) {
    return SetUpLabel(new QLabel(caption, parent), name, font, at, back, text, alignment);
}

QLineEdit* AddText(QWidget* parent, const char* name, const QString& text, const QFont& font,
                   Twips at, const QColor& back, Qt::Alignment alignment, TextFrame frame) {
    // The text goes in after the font: a line edit lays its text out anew on
    // each change of either.
    auto* box = new QLineEdit(parent);
    Place(box, name, font, at);
    box->setText(text);
    box->setAlignment(alignment | Qt::AlignVCenter);
    SetFieldColours(box, back);
    const QPalette palette = box->palette();
    box->setFrame(frame != TextFrame::Bare);
    if (frame == TextFrame::Thin)
        box->setStyleSheet(
            QStringLiteral("QLineEdit { background-color: %1; border: 1px solid %2; }")
                .arg(palette.color(QPalette::Base).name(), Palette::Grey().name()));
    return box;
}

ColourButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                        const QFont& font, Twips at, const QColor& back) {
    auto* button = new ColourButton(caption, parent);
    Place(button, name, font, at);
    button->setBackColour(back);
    FitEnglishCaption(button, caption, ButtonRoom(button));
    return button;
}

QPushButton* AddSystemButton(QWidget* parent, const char* name, const QString& caption,
                             const QFont& font, Twips at) {
    auto* button = new QPushButton(caption, parent);
    Place(button, name, font, at);
    FitEnglishCaption(button, caption, ButtonRoom(button));
    return button;
}

Lamp* AddLamp(QWidget* parent, const char* name, Twips at) {
    auto* lamp = new Lamp(parent);
    // Place wants a font, so the lamp gets its own one back.
    Place(lamp, name, lamp->font(), at);
    return lamp;
}

LogBox* AddLogBox(QWidget* parent, const char* name, const QFont& font, Twips at) {
    auto* box = new LogBox(parent);
    Place(box, name, font, at);
    return box;
}

void DescribeField(QWidget* field, const QString& name, const QString& range) {
    field->setAccessibleName(name);
    // The text field of an editable combo box takes the keyboard's focus, and
    // assistive technology names what has the focus: it bears the box's name.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name);
    if (range.isEmpty())
        return;
    const QString head = FormWords::tr("%1：可输入 %2").arg(name, range);
    const QString help = field->toolTip();
    field->setToolTip(help.isEmpty() ? head : head + QLatin1Char('\n') + help);
    field->setAccessibleDescription(head);
}

void GiveLongForm(QWidget* control, const QString& caption, const QString& longForm) {
    if (longForm.isEmpty() || longForm == caption)
        return;
    const QString help = control->toolTip();
    control->setToolTip(help.isEmpty() ? longForm : longForm + QLatin1Char('\n') + help);
    control->setAccessibleDescription(longForm);
}

void DescribeField(QWidget* field, const QString& name, const FieldRule& rule) {
    if (rule.note == nullptr)
        return DescribeField(field, name);
    DescribeField(field, name, RangeText(rule) + Words("FieldNotes", rule.note));
}

QString RangeText(const FieldRule& rule) {
    // The limits are held in scaled units and divided back into what the user types: with scale
    // 10, a high of 500 reads as 50.
    return RangeText(rule.low / rule.scale, rule.high / rule.scale);
}

QLineEdit* AddField(QWidget* parent, const FieldRow& row, const QString& namePrefix) {
    QLineEdit* box =
        AddText(parent, row.name, QString::fromUtf8(row.text), SongFont(row.points), row.at,
                row.back != nullptr ? row.back() : QColor(), row.alignment, row.frame);
    const QString key = QString::fromUtf8(row.key);
    const QString caption = FieldCaption(key);
    //: A field's name: the row it stands in ("Motor 1: "), then its caption.
    DescribeField(box,
                  namePrefix.isEmpty() ? caption : FormWords::tr("%1%2").arg(namePrefix, caption),
                  row.rule);
    MarkField(box, key);
    return box;
}

namespace {

// Both ends are inclusive, and NaN fails the comparisons, so it counts as outside.
bool Within(double value, double low, double high) {
    return value >= low && value <= high;
}

FieldNumber Convert(const FieldRule& rule, const QString& key, const QString& text) {
    const QString range = RangeText(rule);
    if (rule.reading == FieldRule::Reading::WholeText) {
        const double value =
            WholeTextToInt16(text, std::int16_t(rule.low), std::int16_t(rule.high), key);
        return {value, value};
    }
    const double typed = TextNumber(text);
    if (rule.reading == FieldRule::Reading::AsTyped) {
        if (!Within(Floor(typed), rule.low, rule.high))
            throw Failure::outOfRange(key, typed, range);
        return {typed, typed};
    }
    const double value = std::nearbyint(typed * rule.scale);
    if (!Within(value, -32768, 32767))
        throw Failure::outOfRange(key, typed, range);
    return {typed, value};
}

double Check(const FieldRule& rule, const QString& key, const FieldNumber& number) {
    // A value read as typed has its fraction left to the frame's builder.
    const double whole =
        rule.reading == FieldRule::Reading::AsTyped ? Floor(number.value) : number.value;
    if (!Within(whole, rule.low, rule.high))
        throw Failure::outOfRange(key, rule.scale == 1 ? number.value : number.typed,
                                  RangeText(rule));
    return number.value;
}

} // namespace

double ReadField(const FieldRule& rule, const QString& key, const QString& text) {
    return Check(rule, key, Convert(rule, key, text));
}

double ReadField(const FieldRow& row, const QLineEdit* box) {
    return ReadField(row.rule, QString::fromUtf8(row.key), box->text());
}

FieldNumber ConvertField(const FieldRow& row, const QLineEdit* box) {
    return Convert(row.rule, QString::fromUtf8(row.key), box->text());
}

double CheckField(const FieldRow& row, const FieldNumber& number) {
    return Check(row.rule, QString::fromUtf8(row.key), number);
}

namespace {

// Where a control stands on its screen.
QRect OnScreen(const QWidget* w, const QWidget* screen) {
    // Mapping to the screen makes controls inside different frames comparable; `screen` must be an
    // ancestor of `w`.
    return QRect(w->mapTo(screen, QPoint(0, 0)), w->size());
}

// Reading order of rectangles: rows from top to bottom, a row being the items
// whose top lies above the middle of the row's first item; left to right in a row.
template <class Item, class RectOf> void SortReading(QList<Item>& items, RectOf rectOf) {
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        return rectOf(a).top() < rectOf(b).top();
    });
    QList<Item> sorted;
    for (qsizetype i = 0; i < items.size();) {
        const QRect first = rectOf(items[i]);
        // The first item fixes the row's end. With top 100 and height 40 it is 120: a top of 120
        // still joins, 121 starts the next row.
        const int rowEnd = first.top() + first.height() / 2;
        qsizetype j = i;
        while (j < items.size() && rectOf(items[j]).top() <= rowEnd)
            ++j;
        QList<Item> row = items.mid(i, j - i);
        std::stable_sort(row.begin(), row.end(), [&](const Item& a, const Item& b) {
            return rectOf(a).left() < rectOf(b).left();
        });
        sorted += row;
        i = j;
    }
    items = sorted;
}

bool TakesTab(const QWidget* w) {
    // isHidden is used because isVisible would be false for every control until the screen itself
    // is shown.
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden();
}

// The outermost frame of `screen` that holds `w`, or w itself.
QWidget* GroupOf(QWidget* w, QWidget* screen) {
    QWidget* group = w;
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<QGroupBox*>(p))
            group = p;
    return group;
}

} // namespace

// Sorts on three levels: columns and single groups across the screen, groups within a column,
// controls within a group. A control outside any frame is a group of its own.
QList<QWidget*> ReadingOrder(QWidget* screen) {
    QList<QWidget*> groups;
    QList<QPair<QWidget*, QWidget*>> controls; // (group, control)
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // A control with a focus proxy hands its focus on, so it needs no place of its own.
        if (!TakesTab(w) || w->focusProxy())
            continue;
        // Parts of a compound control (the line edit inside a combo box) go with it.
        if (w->parentWidget() && w->parentWidget() != screen &&
            !qobject_cast<QGroupBox*>(w->parentWidget()))
            continue;
        QWidget* group = GroupOf(w, screen);
        if (!groups.contains(group))
            groups.append(group);
        controls.append(qMakePair(group, w));
    }
    const auto rectOf = [screen](QWidget* w) { return OnScreen(w, screen); };

    // Frames standing one above the other at the same left edge make a column,
    // read from top to bottom before the column to its right.
    QList<QList<QWidget*>> units;
    for (QWidget* group : std::as_const(groups)) {
        const bool frame = qobject_cast<QGroupBox*>(group) != nullptr;
        // Left edges are compared with the column's first frame only: after one at 100, a frame at
        // 102 joins and one at 104 opens a new column.
        auto column = std::find_if(units.begin(), units.end(), [&](const QList<QWidget*>& unit) {
            return frame && qobject_cast<QGroupBox*>(unit.front()) &&
                   std::abs(rectOf(unit.front()).left() - rectOf(group).left()) <= 2;
        });
        if (column == units.end())
            units.append({group});
        else
            column->append(group);
    }
    // A column counts as one rectangle, so its row reaches down to half the height of the whole
    // column.
    const auto unitRect = [&](const QList<QWidget*>& unit) {
        QRect united;
        for (QWidget* w : unit)
            united |= rectOf(w);
        return united;
    };
    SortReading(units, unitRect);

    QList<QWidget*> order;
    for (QList<QWidget*>& unit : units) {
        SortReading(unit, rectOf);
        for (QWidget* group : std::as_const(unit)) {
            QList<QWidget*> inside;
            for (const auto& [g, w] : std::as_const(controls))
                if (g == group)
                    inside.append(w);
            SortReading(inside, rectOf);
            order += inside;
        }
    }
    return order;
}

void PrepareKeyboard(QWidget* screen) {
    for (QPushButton* button : screen->findChildren<QPushButton*>()) {
        // Space activates a focused push button already; autoDefault adds Enter
        // (and Return) outside dialogs too.
        button->setAutoDefault(true);
        // This has to come before ReadingOrder, which leaves out controls that do not accept Tab.
        button->setFocusPolicy(Qt::StrongFocus);
    }
    const QList<QWidget*> order = ReadingOrder(screen);
    // Each call puts the second control right after the first, so the pairs must be linked from
    // front to back. Writing i + 1 keeps an empty list out of the loop.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

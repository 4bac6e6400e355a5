#include "fieldaccess.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

void DescribeField(QWidget* field, const QString& name, const QString& range) {
    field->setAccessibleName(name);
    if (range.isEmpty())
        return;
    const QString head = QStringLiteral("%1：可输入 %2").arg(name, range);
    const QString help = field->toolTip();
    field->setToolTip(help.isEmpty() ? head : head + QLatin1Char('\n') + help);
    field->setAccessibleDescription(head);
}

namespace {

// Where a control stands on its screen.
QRect OnScreen(const QWidget* w, const QWidget* screen) {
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

QList<QWidget*> ReadingOrder(QWidget* screen) {
    QList<QWidget*> groups;
    QList<QPair<QWidget*, QWidget*>> controls; // (group, control)
    for (QWidget* w : screen->findChildren<QWidget*>()) {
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
        auto column = std::find_if(units.begin(), units.end(), [&](const QList<QWidget*>& unit) {
            return frame && qobject_cast<QGroupBox*>(unit.front()) &&
                   std::abs(rectOf(unit.front()).left() - rectOf(group).left()) <= 2;
        });
        if (column == units.end())
            units.append({group});
        else
            column->append(group);
    }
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
        button->setFocusPolicy(Qt::StrongFocus);
    }
    const QList<QWidget*> order = ReadingOrder(screen);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

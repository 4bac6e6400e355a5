#pragma once
// What a screen's controls tell assistive technology and the keyboard user:
// every field's accessible name is its label, a number field's tooltip gives the
// range it accepts, every button is activated by Enter and Space when it has the
// focus and shows a focus frame, and Tab goes through the controls in reading
// order. One place for all three screens.

#include <QList>
#include <QString>

class QWidget;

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

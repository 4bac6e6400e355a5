#pragma once
// How a value stands in the words of a failure.

#include <QString>

// A value as a message quotes it: at most about 30 characters shown, a longer
// one cut with its length (in characters) said. A character that would act on
// the message instead of showing itself is shown as its escape, as
// Failure::escaped shows it, so a quoted value can neither reorder nor hide the
// text around it.
QString Quoted(const QString& value);

// A value as the operator should see it in a message ("1600", "2.5", "∞").
QString ShowValue(double v);

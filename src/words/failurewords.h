#pragma once
// The words of the failures the panel and stepper-ctl report alike: a value
// outside its range or not a number, a port number that names no port, a device
// that cannot be opened or takes no bytes, settings that cannot be read. Each
// program's own words (paneltext.h, the tool's) take these and add their own for
// the rest.

#include "failure.h"

#include <QString>
#include <optional>

// The failure in the shared words; nothing when its words are each program's
// own.
std::optional<QString> SharedFailureText(const Failure& failure);

// The system's own words, in brackets at the end of a message ("" when it said
// nothing).
QString SystemSays(const QString& text);

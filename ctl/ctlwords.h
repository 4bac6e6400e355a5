#pragma once
// The tool's words for a failure: the one place where a failure becomes what
// stepper-ctl prints. The words it shares with the panel come from the shared
// failure words; those of a port lost under a command are the tool's own.

#include "failure.h"

#include <QString>

QString CtlText(const Failure& failure);

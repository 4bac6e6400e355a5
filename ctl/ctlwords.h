#pragma once
// The tool's words for a failure: the one place where a failure becomes what
// stepper-ctl prints. The words it shares with the panel come from the shared
// failure words; those of a port lost under a command are the tool's own.

#include "failure.h"
#include "record.h"

#include <QString>

QString CtlText(const Failure& failure);

// What the command had done when it ended short, in one line: the frame in
// hand, the frames sent and, for a download, the motors whose sets were
// completed. Empty when nothing had gone out, no frame was in hand and no
// download was under way.
QString RecordText(const Ctl::Record& record);

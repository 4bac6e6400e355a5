#pragma once
// The panel's words for a failure: the one place where a failure becomes the
// text of a report. The words shared with stepper-ctl come from
// failurewords.h; the panel's own (which name the console's controls) are here.

#include "failure.h"

#include <QString>

QString PanelText(const Failure& failure);

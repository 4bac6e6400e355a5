#pragma once
// The fields' captions by their keys: the key is a field's identity (what a
// failure names, what a screen's field table and the report find it by), the
// caption what the operator reads it by. Both programs name their fields from
// here.

#include "motorparameters.h"

#include <QString>

// The caption of the field with this key ("speed": "速度"); a key the table does
// not know is shown as it stands.
QString FieldCaption(const QString& key);

namespace MotorParameters {

// The words of a motor parameter set's fields.
QString Caption(const Field& field);
QString Unit(const Field& field);    // "度", "" when the field has none
QString Meaning(const Field& field); // one line of what the field sets

// The console's row captions, motor 1 first: "步进电机一：".
QString MotorCaption(int motor);

} // namespace MotorParameters

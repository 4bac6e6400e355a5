#pragma once
// The values of a frame as the screens hand them to the builders: each with the
// caption of its field, under which a value that does not fit is reported.

#include "frames.h"

#include <QString>
#include <cstdint>

inline Frames::Int Motor(std::int16_t motor) {
    return {motor, QStringLiteral("电机号")};
}

inline Frames::Int Whole(std::int16_t value, const char* caption) {
    return {value, QString::fromUtf8(caption)};
}

inline Frames::Real Amount(double value, const char* caption) {
    return {value, QString::fromUtf8(caption)};
}

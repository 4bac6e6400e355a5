// The number rules against their defining properties: TextNumber never fails;
// the conversions give a value in range or throw Failure, never anything else.
#include "failure.h"
#include "numbers.h"
#include "paneltext.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

template <class Convert> void ExpectInRangeOrFailure(Convert convert, double low, double high) {
    try {
        const double v = double(convert());
        Check(v >= low && v <= high);
    } catch (const Failure& failure) {
        Check(failure.kind() == Failure::Kind::Range);
        Check(!PanelText(failure).isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const double x = TextNumber(text);
    Check(!std::isnan(x));

    ExpectInRangeOrFailure([&] { return RoundToInt16(x, QStringLiteral("字段")); }, -32768, 32767);
    ExpectInRangeOrFailure([&] { return ToByte(x, QStringLiteral("字段")); }, 0, 255);
    ExpectInRangeOrFailure([&] { return WholeTextToInt16(text, 0, 3000, QStringLiteral("速度")); },
                           0, 3000);

    // A value that converts is the nearest whole number, halves to even.
    if (std::isfinite(x) && x >= -32768.5 && x <= 32767.5) {
        try {
            const double r = RoundToInt16(x);
            Check(std::fabs(r - x) <= 0.5);
            if (std::fabs(r - x) == 0.5)
                Check(std::fmod(r, 2.0) == 0.0);
        } catch (const Failure&) {
            Check(std::nearbyint(x) < -32768 || std::nearbyint(x) > 32767);
        }
    }

    // Floor is the greatest whole number not above x.
    if (std::isfinite(x)) {
        const double f = Floor(x);
        Check(f <= x && f == std::trunc(f) && !(f + 1 <= x && f + 1 != f));
    }

    // A text the whole-text conversion accepts is one number, so reading its
    // leading number (after the surrounding blanks) gives the same value.
    try {
        const std::int16_t whole = WholeTextToInt16(text, 0, 3000);
        Check(std::fabs(double(whole) - TextNumber(text.trimmed())) <= 0.5);
    } catch (const Failure&) {
    }
    return 0;
}

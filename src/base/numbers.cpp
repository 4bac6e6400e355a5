#include "numbers.h"

#include "failure.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace {

bool IsSkipped(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsExponentMark(QChar c) {
    return c == QLatin1Char('E') || c == QLatin1Char('e') || c == QLatin1Char('D') ||
           c == QLatin1Char('d');
}

// A number taken apart: sign, the decimal digits with their point, and the
// exponent. Exponents are saturated while read, so no digit string overflows.
struct Decimal {
    bool negative = false;
    std::string digits; // ASCII digits and at most one '.'
    bool anyDigit = false;
    long exponent = 0;
    // Position of the first significant digit relative to the point, plus the
    // exponent: > 0 means the value is at least 1.
    long magnitude = 0;
};

// Far beyond the decimal exponents of a double (about 308 either way), yet small enough that one
// more step of e * 10 + 9 still fits a 32-bit long.
constexpr long ExponentCap = 1000000;

// The port numbers: 0 names no port, and the serial layer takes the number as a
// signed 16-bit value.
constexpr double PortLow = 1;
constexpr double PortHigh = 32767;

long Saturated(long e) {
    return e > ExponentCap ? ExponentCap : (e < -ExponentCap ? -ExponentCap : e);
}

// Reads the number that characters 0..size-1 (given by peek) begin with: sign,
// digits with at most one point, exponent. Returns false if no digit was found;
// `used` is how many characters the number takes.
template <class Peek> bool ReadDecimal(Peek peek, qsizetype size, Decimal& out, qsizetype& used) {
    qsizetype i = 0;
    // Past the end this gives a null QChar, which is no digit, sign, point or exponent mark, so
    // the scans below stop there without a length check of their own.
    auto at = [&](qsizetype k) { return k < size ? peek(k) : QChar(); };

    if (at(i) == QLatin1Char('+') || at(i) == QLatin1Char('-')) {
        out.negative = at(i) == QLatin1Char('-');
        ++i;
    }
    bool point = false;
    long intDigits = 0;    // significant digits before the point
    long leadingZeros = 0; // zeros after the point before the first significant digit
    bool significant = false;
    for (;; ++i) {
        const QChar c = at(i);
        if (IsDigit(c)) {
            out.anyDigit = true;
            out.digits.push_back(char(c.unicode()));
            if (c != QLatin1Char('0'))
                significant = true;
            if (!point && significant && intDigits < ExponentCap)
                ++intDigits;
            else if (point && !significant && leadingZeros < ExponentCap)
                ++leadingZeros;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            out.digits.push_back('.');
        } else {
            break;
        }
    }
    used = i;
    if (!out.anyDigit)
        return false;

    if (IsExponentMark(at(i))) {
        // The exponent counts only if a digit follows the mark and its optional sign: in "5e+" the
        // number ends after the 5 and `used` stays 1.
        qsizetype k = i + 1;
        bool negative = false;
        if (at(k) == QLatin1Char('+') || at(k) == QLatin1Char('-')) {
            negative = at(k) == QLatin1Char('-');
            ++k;
        }
        if (IsDigit(at(k))) {
            long e = 0;
            for (; IsDigit(at(k)); ++k)
                e = Saturated(e * 10 + (at(k).unicode() - '0'));
            out.exponent = negative ? -e : e;
            used = k;
        }
    }
    // 12.5e3 gives 2 + 3 = 5; 0.005 has two zeros after the point and gives -2. ValueOf needs only
    // the sign of this to tell overflow from underflow.
    out.magnitude = Saturated((intDigits > 0 ? intDigits : -leadingZeros) + out.exponent);
    return true;
}

double ValueOf(const Decimal& d) {
    // The text is rebuilt because from_chars accepts neither a leading plus nor D as an exponent
    // mark: "+1D3" is handed over as "1e3".
    std::string text = d.negative ? "-" : "";
    text += d.digits;
    text += 'e';
    text += std::to_string(d.exponent);
    double value = 0.0;
    const char* first = text.data();
    const char* end = first + text.size();
    const auto [ptr, ec] = std::from_chars(first, end, value, std::chars_format::general);
    // from_chars leaves `value` untouched here and does not say which end was passed, so the
    // magnitude decides: 1e400 has 401 and becomes infinity, 1e-400 has -399 and becomes zero.
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double: an infinity, which every conversion rejects;
        // too small: zero.
        value = d.magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return d.negative ? -value : value;
    }
    if (ec != std::errc() || ptr != end)
        return 0.0;
    return value;
}

} // namespace

QString RangeText(double low, double high) {
    return QStringLiteral("%1～%2").arg(NumberText(low), NumberText(high));
}

// Replaces full-width digits, signs, point and the ideographic space one for one, so the length
// stays the same. Other characters, full-width letters among them, pass through unchanged.
QString FoldFullWidth(QStringView text) {
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'\uFF10' && u <= u'\uFF19')
            folded.append(QChar(char16_t(u'0' + (u - u'\uFF10'))));
        else if (u == u'\uFF0B')
            folded.append(QLatin1Char('+'));
        else if (u == u'\uFF0D')
            folded.append(QLatin1Char('-'));
        else if (u == u'\uFF0E')
            folded.append(QLatin1Char('.'));
        else if (u == u'\u3000')
            folded.append(QLatin1Char(' '));
        else
            folded.append(c);
    }
    return folded;
}

// Never throws: text after the number is ignored and text without a number gives 0, so "1 2abc"
// yields 12 and "abc" yields 0. A huge exponent yields an infinity, which callers must
// range-check.
double TextNumber(QStringView text) {
    // Blanks, tabs and line feeds are passed over wherever they stand, so the
    // reader sees only the other characters.
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : FoldFullWidth(text)) {
        if (!IsSkipped(c))
            kept.append(c);
    }
    Decimal d;
    qsizetype used = 0;
    if (!ReadDecimal([&](qsizetype k) { return kept.at(k); }, kept.size(), d, used))
        return 0.0;
    const double value = ValueOf(d);
    return value == 0.0 ? 0.0 : value; // no negative zero
}

std::int16_t RoundToInt16(double x, const QString& field, const QString& accepted) {
    const double r = std::nearbyint(x);
    if (!(r >= -32768.0 && r <= 32767.0))
        throw Failure::outOfRange(field, x,
                                  accepted.isEmpty() ? QStringLiteral("-32768～32767") : accepted);
    return static_cast<std::int16_t>(r);
}

std::uint8_t ToByte(double v, const QString& field) {
    const double r = std::nearbyint(v);
    if (!(r >= 0.0 && r <= 255.0))
        throw Failure::outOfRange(field, v, ByteRange());
    return static_cast<std::uint8_t>(r);
}

double Floor(double x) {
    return std::floor(x);
}

std::int16_t WholeTextToInt16(QStringView text, std::int16_t low, std::int16_t high,
                              const QString& field) {
    const QString folded = FoldFullWidth(text);
    const QStringView trimmed = QStringView(folded).trimmed();
    const QString range = RangeText(low, high);
    Decimal d;
    qsizetype used = 0;
    const bool number =
        ReadDecimal([&](qsizetype k) { return trimmed.at(k); }, trimmed.size(), d, used);
    if (!number || used != trimmed.size()) {
        Failure::Facts facts;
        facts.field = field;
        facts.text = trimmed.toString();
        facts.range = range;
        throw Failure(Failure::Fault::NotANumber, std::move(facts));
    }
    const double r = std::nearbyint(ValueOf(d));
    if (!(r >= double(low) && r <= double(high)))
        throw Failure::outOfRange(field, trimmed.toString(), range);
    return static_cast<std::int16_t>(r);
}

int PortNumberFromText(QStringView typed, const QString& field) {
    const QString folded = FoldFullWidth(typed);
    QString kept;
    for (const QChar c : folded)
        if (!IsSkipped(c))
            kept.append(c);
    Failure::Facts facts;
    facts.field = field;
    facts.range = PortRange();
    if (kept.trimmed().isEmpty())
        throw Failure(Failure::Fault::PortFieldEmpty, std::move(facts));
    const double value = TextNumber(kept);
    const double r = std::nearbyint(value);
    if (r >= PortLow && r <= PortHigh)
        return int(r);
    Decimal d;
    qsizetype used = 0;
    const bool plain = ReadDecimal([&](qsizetype k) { return kept.at(k); }, kept.size(), d, used) &&
                       used == kept.size();
    facts.text = QStringView(folded).trimmed().toString();
    if (plain)
        throw Failure(Failure::Fault::PortFieldOutOfRange, std::move(facts));
    facts.number = value;
    throw Failure(Failure::Fault::PortFieldNotANumber, std::move(facts));
}

const QString& PortRange() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QString range = RangeText(PortLow, PortHigh);
    return range;
}

QString NumberText(double v) {
    if (v == 0.0)
        return QStringLiteral("0");
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

const QString& ByteRange() {
    static const QString range = QStringLiteral("0～255");
    return range;
}

const QString& WordRange() {
    static const QString range = QStringLiteral("0～32767");
    return range;
}

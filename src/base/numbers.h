#pragma once
// The number rules every screen uses to turn field text into frame values.

#include <QString>
#include <QStringView>
#include <cstdint>

// The number at the start of the text; blanks, tabs and line feeds anywhere are
// skipped; "." is the decimal point; exponent with E or D. No number gives 0.
// Never fails (a too large exponent gives an infinity, which the conversions reject).
double TextNumber(QStringView text);

// Full-width digits, signs and point (as an input method types them in
// full-width mode) and the ideographic space, as their ASCII forms; every other
// character as it is. The number rules read a field through this.
QString FoldFullWidth(QStringView text);

// Nearest whole number, halves to even; fails outside -32768..32767.
// `field` is the key of the field the failure names, and `accepted` the range
// the field accepts (what the operator needs to know), -32768～32767 when not
// given.
std::int16_t RoundToInt16(double x, const QString& field = {}, const QString& accepted = {});

// Nearest whole number, halves to even; fails outside 0..255.
std::uint8_t ToByte(double v, const QString& field = {});

// What a value that goes out as one byte, or as a 16-bit pair of bytes, accepts;
// the refusals of such fields name these ranges.
const QString& ByteRange(); // "0～255"
const QString& WordRange(); // "0～32767"

// Greatest whole number not greater than x.
double Floor(double x);

// The whole text as one number (not its leading prefix), rounded half to even to
// a 16-bit integer, accepted only inside [low, high]. Leading and trailing blanks
// are allowed; an optional sign, digits, at most one "." with digits. Anything
// else, the empty text included, fails. An exponent as TextNumber reads it (E or
// D, optional sign, digits) is accepted too: "3E2" is 300. Blanks inside the
// number are not: "1 6" fails. The failure names the field, the text and the range
// (Failure::Fault::NotANumber or OutOfRange).
std::int16_t WholeTextToInt16(QStringView text, std::int16_t low, std::int16_t high,
                              const QString& field = {});

// The serial port number the operator typed into the port field, read by
// TextNumber's rule (the leading number, blanks skipped, halves rounded to even):
// "2" and " 2 " are port 2, "2abc" is port 2. Fails, naming the field, what was
// typed and PortRange(), when the number is outside it ("0", "1e308", and
// "COM2", which reads as 0, kept as typed), and with a fault of its own when the
// field holds nothing but blanks. `field` is the port field's key.
int PortNumberFromText(QStringView typed, const QString& field = QStringLiteral("port"));

// The port numbers the panel can open: "1～32767".
const QString& PortRange();

// A finite value as the operator should see it in a message ("1600", "2.5");
// the words of a failure show the others.
QString NumberText(double v);

// The values from low to high as a message gives them ("0～3000").
QString RangeText(double low, double high);

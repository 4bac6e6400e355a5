/*
 * Gives the targets an offscreen application, a decoder for the fuzzer's bytes, and checks of
 * frames and log text. StartApplication() has to run before a target builds a widget. Input keeps
 * one read position, which byte() and bytes() move on; the other readers are built on these two.
 * The frame and log functions keep no state and answer from their argument alone, while Check()
 * turns a false answer into an abort.
 */
#include "fuzzsupport.h"

#include <QApplication>
#include <QtGlobal>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Fuzz {

namespace {

// The offscreen platform says so each time a message box is shown; nothing to
// learn from it a thousand times a second.
QtMessageHandler StandardHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    // Null until StartApplication() stores the handler it replaced; a message that arrives before
    // then goes to stderr.
    if (StandardHandler)
        StandardHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void StartApplication() {
    if (QCoreApplication::instance())
        return;
    // libFuzzer runs the target directly, without the test environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps a reference to argc and needs argv valid for its whole
    // lifetime, which outlasts this call.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: libFuzzer exits from inside its loop, and
    // the screens a target keeps must never outlive the application.
    new QApplication(argc, argv);
    StandardHandler = qInstallMessageHandler(QuietHandler);
}

void Check(bool ok, const char* what) {
    if (ok)
        return;
    // Written before abort(), which need not flush streams; stderr is not fully buffered, so the
    // text gets out.
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

std::uint8_t Input::byte() {
    // m_at stops at m_size, so left() cannot wrap below zero.
    return m_at < m_size ? m_data[m_at++] : 0;
}

std::uint16_t Input::word() {
    // Read in a statement of its own, since the operands of | have no fixed order and the low byte
    // must come first. Bytes 34 12 give 0x1234.
    const unsigned low = byte();
    return std::uint16_t(low | unsigned(byte()) << 8);
}

std::int16_t Input::int16() {
    return static_cast<std::int16_t>(word());
}

QByteArray Input::bytes(std::size_t n) {
    // Clamped to what is left, so the copy stays inside the input and an exhausted one gives an
    // empty array.
    const std::size_t take = std::min(n, left());
    QByteArray out(reinterpret_cast<const char*>(m_data + m_at), qsizetype(take));
    m_at += take;
    return out;
}

namespace {

// Values at and around the edges of the frame encodings and the conversions.
const double SpecialReals[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    -0.0,
    0.0,
    std::numeric_limits<double>::denorm_min(),
    DBL_MAX,
    -DBL_MAX,
    0.5,
    -0.5,
    1.5,
    2.5,
    254.5,
    255.4,
    255.5,
    256.0,
    511.6,
    1600.5,
    1601.5,
    32767.0,
    32767.5,
    32768.0,
    65535.5,
    65536.0,
    16777215.0,
    16777215.5,
    16777216.0,
    -1.0,
    -32768.5,
    -32769.0,
    1e300,
    -1e-300,
};

// Offsets that put a value just below, on and just above a byte boundary.
const double BoundaryOffsets[] = {-0.5, -0.4, 0.0, 0.4, 0.5, 0.6, 255.0, 255.4, 255.5, 255.6};

// Field texts an operator (or a hostile clipboard) might leave behind.
const char* const FieldTexts[] = {
    "",
    " ",
    "0",
    "1",
    "1.8",
    "0.9",
    "2.55",
    "2.56",
    "2.6",
    "8",
    "8.5",
    "255",
    "255.5",
    "256",
    "-1",
    "-0.5",
    "1600",
    "1 6 0 0",
    "12abc",
    "1,600",
    "1e400",
    "-1e400",
    "1e-400",
    "1D3",
    "3E2",
    "3e",
    "3e+",
    "32767",
    "32767.5",
    "32768",
    "-32768",
    "-32769",
    "16777215",
    "16777216",
    "100",
    "3000",
    "3000.4",
    "3000.5",
    "3001",
    "3500",
    "NaN",
    "inf",
    "+",
    "-",
    ".",
    "..",
    "1..2",
    "0x10",
    "\xef\xbc\x91\xef\xbc\x92", // full-width digits
    "\t1\n",
    "0\xe6\xad\xa3\xe5\x90\x91", // the first direction entry
    "1\xe5\x8f\x8d\xe5\x90\x91", // the second
    "0\xe6\xad\xa3\xe5\x90\x91 ",
    "99999999999999999999999999999999999999999999999999999999999999999999999999999999",
    "0.000000000000000000000000000000000000000000000000000000000000000000000000000001",
    "1e99999999999999999999",
};

} // namespace

double Input::real() {
    // The first byte picks the kind of number. An exhausted input picks 0 and then reads eight
    // zero bytes, which make 0.0.
    switch (byte() % 8) {
    case 0: {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= std::uint64_t(byte()) << (8 * i);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    case 1:
        return SpecialReals[std::size_t(pick(int(std::size(SpecialReals))))];
    case 2:
        return double(int16());
    case 3:
        return double(int16()) + 0.25 * double(byte() % 4);
    case 4:
        return double(unsigned(word()) << 8 | byte()) + (flag() ? 0.5 : 0.0);
    case 5:
        // Word 1 with offset -0.5 gives 255.5, and with offset 255.5 it gives 511.5.
        return double(word() % 65537u) * 256.0 +
               BoundaryOffsets[std::size_t(pick(int(std::size(BoundaryOffsets))))];
    case 6:
        // The divisor runs from 1 to 256, so it is never zero.
        return double(word()) / double(1 + byte());
    default:
        // The exponent runs from -40 to 39.
        return std::ldexp(double(int16()), int(byte() % 80) - 40);
    }
}

QString Input::fieldText() {
    switch (byte() % 4) {
    case 0:
    case 1:
        return QString::fromUtf8(FieldTexts[std::size_t(pick(int(std::size(FieldTexts))))]);
    case 2:
        // One to 17 significant digits; 17 are enough to read the same double back.
        return QString::number(real(), 'g', 1 + byte() % 17);
    default:
        return QString::fromUtf8(bytes(byte() % 24));
    }
}

bool IsCommandFrame(const QByteArray& frame) {
    if (frame.size() != 10)
        return false;
    if (std::uint8_t(frame[0]) != 0xFF || std::uint8_t(frame[1]) != 0xAA || frame[2] != 0)
        return false;
    unsigned sum = 0;
    // FF AA 00 BC and five zeros add up to 613, and 613 % 256 is 101, so byte 9 must be hex 65.
    for (int i = 0; i < 9; ++i)
        sum += std::uint8_t(frame[i]);
    return std::uint8_t(frame[9]) == std::uint8_t(sum % 256);
}

QString LogTextOf(const QByteArray& bytes) {
    QString text;
    // The cast keeps byte FF from turning negative where char is signed.
    for (const char c : bytes)
        text += QString::number(std::uint8_t(c), 16).toUpper() + QLatin1Char(' ');
    return text;
}

bool IsWellFormedLog(const QString& text) {
    // An empty text or a single blank passes; a second leading blank fails below, as no digit
    // stands before it.
    qsizetype i = text.startsWith(QLatin1Char(' ')) ? 1 : 0;
    const auto isHex = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    };
    while (i < text.size()) {
        qsizetype digits = 0;
        while (i + digits < text.size() && isHex(text[i + digits]))
            ++digits;
        // "FF A" fails because no blank follows its last token, and "1FF " because it has three
        // digits.
        if (digits == 0 || digits > 2 || i + digits >= text.size() ||
            text[i + digits] != QLatin1Char(' '))
            return false;
        if (digits == 2 && text[i] == QLatin1Char('0'))
            return false; // no leading zero
        i += digits + 1;
    }
    return true;
}

} // namespace Fuzz

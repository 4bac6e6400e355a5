#pragma once
// What the fuzz targets share: the application the screens need, a reader that
// turns the fuzzer's bytes into choices, values and field texts, a line that
// notices writes to a closed port, a host that records screen switches, and the
// checks of a sent frame and of a receive log.

#include "fakeline.h"
#include "screenrig.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Fuzz {

// Creates the one QApplication (offscreen) the first time it is called.
void StartApplication();

// Ends the run with a message when an invariant does not hold; libFuzzer keeps
// the input that got here.
void Check(bool ok, const char* what);

// Reads the fuzzer's bytes front to back. Past the end every read gives zeros,
// so a short input still decodes to a definite (and short) run.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool done() const { return m_at >= m_size; }
    std::size_t left() const { return m_size - m_at; }

    std::uint8_t byte();
    std::uint16_t word();
    std::int16_t int16();
    bool flag() { return (byte() & 1) != 0; }
    // 0 to n - 1.
    int pick(int n) { return n <= 1 ? 0 : int(word() % unsigned(n)); }
    // Up to n bytes (fewer at the end of the input).
    QByteArray bytes(std::size_t n);

    // A double that is often interesting to a conversion: raw bits (NaN, inf,
    // denormals, huge), the edges of the encodings, whole numbers and halves
    // near a byte boundary, small fractions.
    double real();
    // Text for an operator's field: a hostile or borderline number text, a
    // number written out from real(), or raw UTF-8 from the input.
    QString fieldText();

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Ten bytes, FF AA 00 at the start and the low 8 bits of the sum of bytes 0..8
// at the end.
bool IsCommandFrame(const QByteArray& frame);

// The receive log's text for these bytes: upper-case hex without leading zero,
// one blank after each byte ("FF AA 0 1 A ").
QString LogTextOf(const QByteArray& bytes);

// The whole text of a receive log is made of such tokens only, after at most
// one leading blank left by a clearing.
bool IsWellFormedLog(const QString& text);

} // namespace Fuzz

// The number rules that turn field text into frame values.

#include "failure.h"
#include "numbers.h"
#include "paneltext.h"

#include <QLocale>
#include <QTest>
#include <clocale>
#include <cmath>
#include <limits>

namespace {
// Checks the conversions from typed text to the 16-bit and byte values of a frame. TextNumber is
// the lenient reader: it takes the number at the start of a text and gives 0 when there is none.
// WholeTextToInt16 is the strict one: the entire text must be a number, and its rounded value must
// lie within the given limits. RoundToInt16 and ToByte convert a double, rounding halves to the
// even neighbour, and throw a Failure when the result does not fit. The tests of refusals read the
// message through PanelText.
constexpr double Inf = std::numeric_limits<double>::infinity();
}

// A slot ending in _data fills the table for the slot of the same name, which QTest then runs once
// per row. In tables with a "fits" column, the result of a row that does not fit is a filler and
// is not compared.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void textNumber_data();
    void textNumber();
    void textNumberIgnoresLocale();
    void roundToInt16_data();
    void roundToInt16();
    void toByte_data();
    void toByte();
    void floorGoesDown();
    void failureNamesFieldValueAndRange();
    void longValueIsCut();
    void foldFullWidth_data();
    void foldFullWidth();
    void wholeText_data();
    void wholeText();
};

void TestNumbers::textNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    QTest::newRow("leading number") << "12abc" << 12.0;
    // A comma is neither a group separator nor a decimal sign, so reading stops after the 1.
    QTest::newRow("comma ends it") << "1,600" << 1.0;
    QTest::newRow("empty") << "" << 0.0;
    // Spaces, tabs and line feeds are skipped even between digits, but a carriage return is not:
    // the row "12\r3" below gives 12.
    QTest::newRow("blanks between digits") << "1 6 0 0" << 1600.0;
    QTest::newRow("tabs and line feeds") << "\t1\n6\t0 0\n" << 1600.0;
    QTest::newRow("blank after sign") << "- 5" << -5.0;
    QTest::newRow("fraction") << "1600.5" << 1600.5;
    QTest::newRow("only a point") << "." << 0.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("minus point first") << "-.5" << -0.5;
    QTest::newRow("plus") << "+3" << 3.0;
    QTest::newRow("lone sign") << "-" << 0.0;
    QTest::newRow("second point ends it") << "1.5.3" << 1.5;
    QTest::newRow("trailing point") << "7." << 7.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("exponent E") << "2E+2" << 200.0;
    // D and d introduce an exponent just as E does: 1D3 is 1 times 10 to the 3rd, and 25d-1 is
    // 2.5.
    QTest::newRow("exponent D") << "1D3" << 1000.0;
    QTest::newRow("exponent d negative") << "25d-1" << 2.5;
    // An exponent letter counts only when digits follow it, with or without a sign; otherwise the
    // number read before it stands.
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "1e+" << 1.0;
    QTest::newRow("exponent alone") << "e5" << 0.0;
    QTest::newRow("blank inside exponent") << "1e 2" << 100.0;
    // The 0 is read and the x ends the number, giving 0 and not 16.
    QTest::newRow("hex prefix is not read") << "0x10" << 0.0;
    QTest::newRow("full-width digits") << "３２００" << 3200.0;
    QTest::newRow("full-width sign, point and ideographic space") << "－１　６．５" << -16.5;
    QTest::newRow("full-width plus") << "＋７" << 7.0;
    QTest::newRow("mixed widths") << "1６00" << 1600.0;
    QTest::newRow("carriage return ends it") << "12\r3" << 12.0;
    // Overflow is not refused at this stage but becomes an infinity with the sign of the number,
    // which RoundToInt16 and ToByte then refuse. Underflow gives plain 0.
    QTest::newRow("too large") << "1e400" << Inf;
    QTest::newRow("too large negative") << "-1e400" << -Inf;
    QTest::newRow("too small") << "1e-400" << 0.0;
    // The exponent itself is too long for an integer type, so it has to saturate by its sign: a
    // wrapped value could give an ordinary number instead of infinity or 0.
    QTest::newRow("exponent beyond any integer") << "1e99999999999999999999999" << Inf;
    QTest::newRow("negative exponent beyond any integer") << "1e-99999999999999999999999" << 0.0;
    QTest::newRow("huge digit string") << "1" + QString(5000, QLatin1Char('0')) << Inf;
    QTest::newRow("long fraction") << "0." + QString(5000, QLatin1Char('0')) + "1" << 0.0;
    // Digits and exponent have to be weighed together: after 400 leading zeros come 25 and 300
    // more zeros, which is 25 times 10 to the 300th, and e-300 brings that back to 25. Judging the
    // size by the count of digits would give infinity.
    QTest::newRow("long digits with exponent")
        << QString(400, QLatin1Char('0')) + "25" + QString(300, QLatin1Char('0')) + "e-300" << 25.0;
    QTest::newRow("many digits") << "123456789012345678901234567890" << 1.2345678901234568e29;
}

void TestNumbers::textNumber() {
    QFETCH(QString, text);
    QFETCH(double, number);
    const double got = TextNumber(text);
    QCOMPARE(got, number);
    // QCOMPARE takes -0.0 and 0.0 as equal, so the sign is checked separately: a lone "-" must
    // give a plain zero, and a set sign bit is accepted only where a negative number is expected.
    QVERIFY(!std::signbit(got) || number < 0);
}

// The decimal point is "." whatever the regional settings say.
void TestNumbers::textNumberIgnoresLocale() {
    // A default-constructed QLocale is a copy of the current default, kept here to be put back at
    // the end.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Returns null when the system does not have this locale. The C library then keeps its
    // setting, the checks run under Qt's German default alone, and there is nothing to put back
    // below.
    const char* c = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    QCOMPARE(TextNumber(u"2.5"), 2.5);
    // Even where the comma is the regional decimal sign it ends the number, so 2,5 reads as 2.
    QCOMPARE(TextNumber(u"2,5"), 2.0);
    QCOMPARE(WholeTextToInt16(u"2.5", 0, 10), std::int16_t(2));
    if (c)
        std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(saved);
}

void TestNumbers::roundToInt16_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("result");

    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2; rounding halves upwards would
    // give 3 for the second.
    QTest::newRow("0.5 to even") << 0.5 << true << 0;
    QTest::newRow("1.5 to even") << 1.5 << true << 2;
    QTest::newRow("2.5 to even") << 2.5 << true << 2;
    QTest::newRow("-1.5 to even") << -1.5 << true << -2;
    QTest::newRow("2.6") << 2.6 << true << 3;
    QTest::newRow("lowest") << -32768.0 << true << -32768;
    QTest::newRow("highest") << 32767.0 << true << 32767;
    // The range is applied to the rounded value, which makes the two ends differ: -32768.5 goes to
    // the even -32768 and fits, while 32767.5 goes to the even 32768 and does not.
    QTest::newRow("-32768.5 to even") << -32768.5 << true << -32768;
    QTest::newRow("32767.4") << 32767.4 << true << 32767;
    QTest::newRow("32767.5 rounds out") << 32767.5 << false << 0;
    QTest::newRow("-32768.6") << -32768.6 << false << 0;
    QTest::newRow("40000") << 40000.0 << false << 0;
    QTest::newRow("nan") << qQNaN() << false << 0;
    QTest::newRow("inf") << Inf << false << 0;
    QTest::newRow("-inf") << -Inf << false << 0;
}

void TestNumbers::roundToInt16() {
    QFETCH(double, x);
    QFETCH(bool, fits);
    QFETCH(int, result);
    // The int cast gives both sides of the comparison one type. Values that do not fit must throw
    // a Failure; a clamped or wrapped result fails the test.
    if (fits)
        QCOMPARE(int(RoundToInt16(x)), result);
    else
        QVERIFY_THROWS_EXCEPTION(Failure, RoundToInt16(x));
}

void TestNumbers::toByte_data() {
    QTest::addColumn<double>("v");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("result");

    QTest::newRow("255.4") << 255.4 << true << 255;
    QTest::newRow("254.5 to even") << 254.5 << true << 254;
    // 255.5 lies between 255 and 256 and goes to the even 256, one too many for a byte, while
    // 254.5 goes to the even 254.
    QTest::newRow("255.5 to 256") << 255.5 << false << 0;
    QTest::newRow("0") << 0.0 << true << 0;
    // Rounding comes before the range check here too: -0.5 becomes zero and fits, -0.6 becomes -1
    // and does not.
    QTest::newRow("-0.5 to zero") << -0.5 << true << 0;
    QTest::newRow("-0.6") << -0.6 << false << 0;
    QTest::newRow("256") << 256.0 << false << 0;
    QTest::newRow("nan") << qQNaN() << false << 0;
    QTest::newRow("inf") << Inf << false << 0;
}

void TestNumbers::toByte() {
    QFETCH(double, v);
    QFETCH(bool, fits);
    QFETCH(int, result);
    if (fits)
        QCOMPARE(int(ToByte(v)), result);
    else
        QVERIFY_THROWS_EXCEPTION(Failure, ToByte(v));
}

void TestNumbers::floorGoesDown() {
    // Cutting off the fraction would give 0 here; going down gives -1. The exact quotient -256/256
    // must stay -1 and not slip to -2.
    QCOMPARE(Floor(-0.5), -1.0);
    QCOMPARE(Floor(-256.0 / 256), -1.0);
    QCOMPARE(Floor(255.0 / 256), 0.0);
    QCOMPARE(Floor(6.25), 6.0);
}

void TestNumbers::failureNamesFieldValueAndRange() {
    // Runs a conversion that has to fail and looks for the field, the value and the range in the
    // message. A failed check returns from this lambda, not from the test, so the calls after it
    // still run.
    auto check = [](auto&& convert, const QString& field, const QString& value,
                    const QString& range) {
        try {
            convert();
            QFAIL("no failure");
        } catch (const Failure& failure) {
            const QString& m = PanelText(failure);
            QCOMPARE(failure.kind(), Failure::Kind::Range);
            QVERIFY2(m.contains(field) && m.contains(value) && m.contains(range), qPrintable(m));
        }
    };
    // Without a range argument the message names the full range of the target type, here that of
    // 16 bits.
    check([] { RoundToInt16(40000, QStringLiteral("回零速度")); }, QStringLiteral("回零速度"),
          QStringLiteral("40000"), QStringLiteral("-32768～32767"));
    // The text overflows to infinity before the conversion sees it, so the message shows ∞ and not
    // the typed 1e400.
    check([] { RoundToInt16(TextNumber(u"1e400"), QStringLiteral("细分数")); },
          QStringLiteral("细分数"), QStringLiteral("∞"), QStringLiteral("-32768～32767"));
    check([] { ToByte(255.5, QStringLiteral("回零信号")); }, QStringLiteral("回零信号"),
          QStringLiteral("255.5"), QStringLiteral("0～255"));
    // A field that accepts less than 16 bits names what it accepts, also when
    // the 16-bit conversion is the step that refuses.
    check([] { RoundToInt16(40000, QStringLiteral("停止模式"), QStringLiteral("0～255")); },
          QStringLiteral("停止模式"), QStringLiteral("40000"), QStringLiteral("0～255"));
    // The value is quoted as it was before rounding, 83886.08 and not 83886.
    check([] { RoundToInt16(83886.08, QStringLiteral("细分数"), QStringLiteral("0～32767")); },
          QStringLiteral("细分数"), QStringLiteral("83886.08"), QStringLiteral("0～32767"));
}

void TestNumbers::longValueIsCut() {
    const QString typed = QString(40000, QLatin1Char('9'));
    // Takes a long value into a message by two routes: a Failure built directly, and one thrown by
    // WholeTextToInt16, where the final x keeps the text from being a number.
    for (const QString& m :
         {PanelText(Failure::outOfRange(QStringLiteral("速度"), typed, QStringLiteral("0～3000"))),
          [&] {
              try {
                  WholeTextToInt16(typed + QStringLiteral("x"), 0, 3000, QStringLiteral("速度"));
              } catch (const Failure& failure) {
                  return PanelText(failure);
              }
              // Reached only if nothing was thrown; the empty text then fails the check for the
              // field's name below.
              return QString();
          }()}) {
        QVERIFY2(m.size() < 120, qPrintable(m.left(200)));
        // Cutting must leave the field and the range in place and add a note with the count of
        // characters.
        QVERIFY2(m.contains(QStringLiteral("速度")) && m.contains(QStringLiteral("0～3000")) &&
                     m.contains(QStringLiteral("个字符")),
                 qPrintable(m));
    }
}

void TestNumbers::foldFullWidth_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folded");
    QTest::newRow("digits") << "０１２３４５６７８９"
                            << "0123456789";
    QTest::newRow("signs and point") << "＋－．"
                                     << "+-.";
    QTest::newRow("ideographic space") << "1\u30002"
                                       << "1 2";
    QTest::newRow("ASCII unchanged") << "-12.5e3 "
                                     << "-12.5e3 ";
    // Only digits, plus, minus, point and the ideographic space are folded. In this text the 6
    // changes while the full-width comma and letters stay.
    QTest::newRow("other full-width forms unchanged") << "１，６ＥＸ"
                                                      << "1，6ＥＸ";
    QTest::newRow("direction entry") << "0正向"
                                     << "0正向";
}

// What a Chinese input method types in full-width mode reads as its ASCII form.
void TestNumbers::foldFullWidth() {
    QFETCH(QString, typed);
    QFETCH(QString, folded);
    QCOMPARE(FoldFullWidth(typed), folded);
}

// Rows that TextNumber would read in part are refused here: it takes 12 from "12abc" and 16 from
// "1 6", whereas this reader allows blanks only around the number.
void TestNumbers::wholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("result");

    QTest::newRow("plain") << "100" << 0 << 3000 << true << 100;
    QTest::newRow("blanks around") << " \t100 " << 0 << 3000 << true << 100;
    QTest::newRow("2.5 to even") << "2.5" << 0 << 3000 << true << 2;
    QTest::newRow("3.5 to even") << "3.5" << 0 << 3000 << true << 4;
    QTest::newRow("signed") << "+7" << -10 << 10 << true << 7;
    QTest::newRow("negative inside range") << "-7" << -10 << 10 << true << -7;
    QTest::newRow("exponent") << "3E2" << 0 << 3000 << true << 300;
    QTest::newRow("highest") << "3000" << 0 << 3000 << true << 3000;
    QTest::newRow("empty") << "" << 0 << 3000 << false << 0;
    QTest::newRow("blanks only") << "   " << 0 << 3000 << false << 0;
    QTest::newRow("trailing letters") << "12abc" << 0 << 3000 << false << 0;
    QTest::newRow("comma") << "1,600" << 0 << 3000 << false << 0;
    QTest::newRow("letters") << "abc" << 0 << 3000 << false << 0;
    QTest::newRow("blank inside") << "1 6" << 0 << 3000 << false << 0;
    QTest::newRow("only a point") << "." << 0 << 3000 << false << 0;
    QTest::newRow("two points") << "1.2.3" << 0 << 3000 << false << 0;
    QTest::newRow("above the range") << "3500" << 0 << 3000 << false << 0;
    QTest::newRow("below the range") << "-1" << 0 << 3000 << false << 0;
    // The limits apply after rounding: 3000.5 goes to the even 3000 and is accepted although it
    // lies above the limit, while 3001.5 goes to 3002.
    QTest::newRow("3000.5 to even stays in") << "3000.5" << 0 << 3000 << true << 3000;
    QTest::newRow("3001.5 to even leaves") << "3001.5" << 0 << 3000 << false << 0;
    QTest::newRow("too large") << "1e400" << 0 << 3000 << false << 0;
    QTest::newRow("full-width") << "３００" << 0 << 3000 << true << 300;
}

void TestNumbers::wholeText() {
    QFETCH(QString, text);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(bool, fits);
    QFETCH(int, result);
    const QString field = QStringLiteral("速度");
    // The table holds its limits as int, the function takes 16-bit ones; the limits in the table
    // all fit.
    const auto low16 = std::int16_t(low);
    const auto high16 = std::int16_t(high);
    if (fits) {
        QCOMPARE(int(WholeTextToInt16(text, low16, high16, field)), result);
        return;
    }
    try {
        WholeTextToInt16(text, low16, high16, field);
        QFAIL("accepted");
    } catch (const Failure& failure) {
        const QString& m = PanelText(failure);
        QVERIFY2(m.contains(field), qPrintable(m));
        QVERIFY2(m.contains(QStringLiteral("%1～%2").arg(low).arg(high)), qPrintable(m));
        // A text of blanks trims to nothing, which is contained in any message, so for such a row
        // the checks of field and range decide.
        QVERIFY2(m.contains(text.trimmed()), qPrintable(m));
    }
}

// Makes a QCoreApplication and no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"

// Reading the port field: the number the operator typed, or a refusal that names
// the port range, quotes what was typed and says what to do.

#include "failure.h"
#include "numbers.h"
#include "paneltext.h"

#include <QTest>

// Feeds typed text to PortNumberFromText and checks either the port it returns or the complete
// text of the Failure it throws. A refusal takes one of three forms: nothing typed, a number
// outside 1 to 32767, or text that is not a number. The expected sentences are put together by the
// constants and helpers below, so a change of wording in the program has to be repeated there.
// Port 0 lies outside the range and therefore marks the refused rows.
class TestPortNumber : public QObject {
    Q_OBJECT
private slots:
    void portNumber_data();
    void portNumber();
};

namespace {
// Closing advice shared by OutOfRange and NotANumber; Empty carries its own.
const QString Retype = QStringLiteral("请只输入串口号的数字，例如 1，再按“确 定”。");
const QString Empty =
    QStringLiteral("“本站串口号”是空的，没有串口号可以打开。请在“本站串口号”处输入要打开的串口号"
                   "（1～32767 的数字，例如 1），再按“确 定”。");

QString OutOfRange(const QString& shown) {
    return QStringLiteral("“本站串口号”的值 %1 不在串口号的范围 1～32767 内。").arg(shown) + Retype;
}
// Takes the text as the report shows it and the number read from its start, for example COM2 read
// as 0.
QString NotANumber(const QString& shown, const QString& readAs) {
    return QStringLiteral(
               "“本站串口号”的内容“%1”不是串口号（读作 %2，不在串口号的范围 1～32767 内）。")
               .arg(shown, readAs) +
           Retype;
}
} // namespace

void TestPortNumber::portNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("port");        // 0: refused
    QTest::addColumn<QString>("refusal"); // the failure's text when refused

    QTest::newRow("1") << "1" << 1 << QString();
    QTest::newRow("blanks around") << " 3 \t" << 3 << QString();
    // Blanks between digits are skipped as TextNumber does, so this is port 12.
    QTest::newRow("blanks inside are skipped") << "1 2" << 12 << QString();
    QTest::newRow("full-width digits") << "２" << 2 << QString();
    // Letters after the number are tolerated while the number is in range; 99999x below is refused
    // as text that is not a port number.
    QTest::newRow("leading number of a longer text") << "2abc" << 2 << QString();
    QTest::newRow("half rounds to even") << "2.5" << 2 << QString();
    QTest::newRow("exponent") << "1e2" << 100 << QString();
    QTest::newRow("highest") << "32767" << 32767 << QString();

    QTest::newRow("empty") << "" << 0 << Empty;
    QTest::newRow("only blanks") << "  \t" << 0 << Empty;
    QTest::newRow("ideographic space only") << "\u3000" << 0 << Empty;
    QTest::newRow("0") << "0" << 0 << OutOfRange("0");
    // The value rounds to 0 and is refused, but the message quotes the 0.4 that was typed.
    QTest::newRow("rounds to 0") << "0.4" << 0 << OutOfRange("0.4");
    QTest::newRow("negative") << "-3" << 0 << OutOfRange("-3");
    QTest::newRow("above the 16-bit field") << "32768" << 0 << OutOfRange("32768");
    QTest::newRow("huge exponent") << "1e308" << 0 << OutOfRange("1e308");
    QTest::newRow("beyond a double") << "1e400" << 0 << OutOfRange("1e400");
    QTest::newRow("COM name") << "COM2" << 0 << NotANumber("COM2", "0");
    QTest::newRow("device path") << "/dev/ttyUSB0" << 0 << NotANumber("/dev/ttyUSB0", "0");
    QTest::newRow("leading number too large") << "99999x" << 0 << NotANumber("99999x", "99999");
    // The override stands before the 2, so no number starts the text and it reads as 0; the
    // message shows the character as an escape.
    QTest::newRow("direction override is shown, not obeyed")
        << "\u202e2 abc" << 0 << NotANumber("<U+202E>2 abc", "0");
    QTest::newRow("long text is cut")
        << QString(40, QLatin1Char('x')) << 0
        << NotANumber(QString(28, QLatin1Char('x')) + QStringLiteral("…（共 40 个字符）"), "0");
}

void TestPortNumber::portNumber() {
    QFETCH(QString, typed);
    QFETCH(int, port);
    QFETCH(QString, refusal);
    if (port > 0) {
        QCOMPARE(PortNumberFromText(typed), port);
        return;
    }
    try {
        PortNumberFromText(typed);
        QFAIL("accepted");
    } catch (const Failure& failure) {
        QCOMPARE(PanelText(failure), refusal);
        // The failure also carries a short key for the field, apart from the Chinese label in its
        // text.
        QCOMPARE(failure.field(), QStringLiteral("port"));
        // The range of the 16-bit conversion must not show through: the operator is told the port
        // range.
        QVERIFY(!PanelText(failure).contains(QStringLiteral("-32768")));
    }
}

QTEST_APPLESS_MAIN(TestPortNumber)
#include "tst_portnumber.moc"

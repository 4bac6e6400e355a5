// Values quoted in a report: characters that would act on the report's text are
// shown as escapes, and a long value is cut by what is shown.

#include "failure.h"
#include "paneltext.h"
#include "valuewords.h"

#include <QTest>

// Checks how foreign text is shown inside the panel's messages. Quoted replaces characters that
// act on surrounding text by escapes such as <U+202E> and cuts what is then too long;
// Failure::escaped makes the same escapes but does not cut. One test builds a complete report with
// Failure::outOfRange and examines each of its characters by ActsOnText, which judges by Unicode
// category and so does not depend on the list of examples in the tables.
class TestQuoted : public QObject {
    Q_OBJECT
private slots:
    void escapes_data();
    void escapes();
    void reportKeepsItsOrder_data();
    void reportKeepsItsOrder();
    void longValueIsCutByWhatIsShown_data();
    void longValueIsCutByWhatIsShown();
    void systemWordsAreShownWhole();
};

namespace {

// A character that changes the direction or the visibility of text around it.
bool ActsOnText(char32_t c) {
    // Surrogates are tested by their range: CodePoints has already joined proper pairs, so a value
    // in that range is a lone half. The format category covers the direction marks, the zero-width
    // space and the soft hyphen; line and paragraph separators have categories of their own.
    const QChar::Category category = QChar::category(c);
    return (c >= 0xD800 && c <= 0xDFFF) || category == QChar::Other_Control ||
           category == QChar::Other_Format || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

// The report's text as code points, lone surrogates included.
QList<char32_t> CodePoints(const QString& text) {
    QList<char32_t> points;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The length is tested before the next unit is read, so a high surrogate at the very end
        // counts as a lone one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            points << QChar::surrogateToUcs4(c, text.at(i + 1));
            // Steps over the low half, which has already been used in the pair.
            ++i;
        } else {
            points << c.unicode();
        }
    }
    return points;
}

QString Lone(char16_t unit) {
    return QString(QChar(unit));
}

} // namespace

void TestQuoted::escapes_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("right-to-left override")
        << QStringLiteral("\u202e2 abc") << QStringLiteral("<U+202E>2 abc");
    QTest::newRow("right-to-left mark") << QStringLiteral("5\u200f") << QStringLiteral("5<U+200F>");
    QTest::newRow("left-to-right mark") << QStringLiteral("\u200e7") << QStringLiteral("<U+200E>7");
    QTest::newRow("Arabic letter mark") << QStringLiteral("\u061c1") << QStringLiteral("<U+061C>1");
    QTest::newRow("isolates") << QStringLiteral("\u2066a\u2069\u2067")
                              << QStringLiteral("<U+2066>a<U+2069><U+2067>");
    QTest::newRow("first-strong isolate")
        << QStringLiteral("\u2068c") << QStringLiteral("<U+2068>c");
    QTest::newRow("embeddings and pop")
        << QStringLiteral("\u202a\u202b\u202c") << QStringLiteral("<U+202A><U+202B><U+202C>");
    QTest::newRow("left-to-right override")
        << QStringLiteral("\u202d9") << QStringLiteral("<U+202D>9");
    QTest::newRow("zero-width space") << QStringLiteral("1\u200b2") << QStringLiteral("1<U+200B>2");
    QTest::newRow("byte-order mark") << QStringLiteral("\ufeff3") << QStringLiteral("<U+FEFF>3");
    QTest::newRow("soft hyphen") << QStringLiteral("4\u00ad") << QStringLiteral("4<U+00AD>");
    // Tabs and line ends are escaped as well; the hexadecimal number is in capitals and filled up
    // to four digits.
    QTest::newRow("control characters")
        << QStringLiteral("\u0001\t\n") << QStringLiteral("<U+0001><U+0009><U+000A>");
    QTest::newRow("more control characters")
        << QStringLiteral("\r\u007f\u0085") << QStringLiteral("<U+000D><U+007F><U+0085>");
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("a\u2028b\u2029") << QStringLiteral("a<U+2028>b<U+2029>");
    // Two UTF-16 units in the string but one character, hence a single escape, with five digits.
    QTest::newRow("format control outside the first plane")
        << QStringLiteral("\U000E0001x") << QStringLiteral("<U+E0001>x");
    QTest::newRow("lone high surrogate")
        << Lone(0xD83D) + QStringLiteral("1") << QStringLiteral("<U+D83D>1");
    QTest::newRow("lone low surrogate")
        << QStringLiteral("1") + Lone(0xDE00) << QStringLiteral("1<U+DE00>");
    // A low half followed by a high one is not a pair, so each gets its own escape.
    QTest::newRow("surrogates in the wrong order")
        << Lone(0xDE00) + Lone(0xD83D) << QStringLiteral("<U+DE00><U+D83D>");
    // Characters that show themselves stay as they are.
    QTest::newRow("paired surrogates")
        << QStringLiteral("\U0001F600") << QStringLiteral("\U0001F600");
    QTest::newRow("Chinese and full-width")
        << QStringLiteral("串口１２") << QStringLiteral("串口１２");
    // These letters run from right to left by nature, but they are visible text and not controls,
    // so they stay.
    QTest::newRow("Arabic letters, no control")
        << QStringLiteral("\u0627\u0644") << QStringLiteral("\u0627\u0644");
    QTest::newRow("plain") << QStringLiteral("COM2") << QStringLiteral("COM2");
    QTest::newRow("empty") << QString() << QString();
}

void TestQuoted::escapes() {
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(Quoted(value), shown);
    // The system's words get the same escapes.
    QCOMPARE(Failure::escaped(value), shown);
}

// The system's words are not cut: a device path or an error text is shown whole.
void TestQuoted::systemWordsAreShownWhole() {
    // Longer than the 30 characters that Quoted shows whole, so a cut would be noticed here; the
    // override inside must still be escaped.
    const QString path =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3J\u202e-if00-port0");
    QCOMPARE(
        Failure::escaped(path),
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3J<U+202E>-if00-port0"));
}

void TestQuoted::reportKeepsItsOrder_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("override before the number") << QStringLiteral("\u202e2 abc");
    QTest::newRow("override with no pop") << QStringLiteral("12\u202e");
    QTest::newRow("isolate left open") << QStringLiteral("\u20675");
    QTest::newRow("marks around") << QStringLiteral("\u200f3\u200e");
    QTest::newRow("line separator") << QStringLiteral("1\u20282");
    QTest::newRow("long, with controls throughout") << QStringLiteral("\u202e1\u2067").repeated(20);
    // The escape would begin after 27 nines and does not fit into the 28 places kept, so it has to
    // be left out entirely.
    QTest::newRow("lone surrogate at the cut")
        << QString(27, QLatin1Char('9')) + Lone(0xD83D) + QString(10, QLatin1Char('9'));
}

// The message around a quoted value reads as written, and nothing of the value
// can act on it.
void TestQuoted::reportKeepsItsOrder() {
    QFETCH(QString, value);
    const QString field = QStringLiteral("本站串口号");
    const QString range = QStringLiteral("1～32767");
    const QString message = PanelText(Failure::outOfRange(field, value, range));

    // The fixed words before and after the value. Both must be in place before the length of the
    // part between them can be worked out below.
    const QString head = QStringLiteral("“本站串口号”的值 ");
    const QString tail = QStringLiteral(" 不在允许范围 1～32767 内，操作已停止。");
    QVERIFY2(message.startsWith(head) && message.endsWith(tail), qPrintable(message));
    for (const char32_t c : CodePoints(message))
        QVERIFY2(!ActsOnText(c), qPrintable(QString::number(quint32(c), 16)));

    // Each acting character of the value is on view as its escape.
    const QString shown = message.mid(head.size(), message.size() - head.size() - tail.size());
    for (const char32_t c : CodePoints(value)) {
        if (!ActsOnText(c))
            continue;
        // Builds the expected escape independently of the program: hexadecimal capitals, padded
        // with zeros to four digits, so a line feed would be <U+000A>.
        const QString escape = QStringLiteral("<U+%1>").arg(
            QString::number(quint32(c), 16).toUpper(), 4, QLatin1Char('0'));
        // A value that was cut no longer shows all its escapes, so they are looked for only when
        // the mark of a cut is absent.
        if (!shown.contains(QStringLiteral("…")))
            QVERIFY2(shown.contains(escape), qPrintable(shown));
    }
    QCOMPARE(shown.count(QLatin1Char('<')), shown.count(QLatin1Char('>'))); // no escape cut apart
}

void TestQuoted::longValueIsCutByWhatIsShown_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    // Up to 30 places are shown whole. From 31 on, at most 28 are kept, followed by a note with
    // the full count of characters.
    QTest::newRow("30 characters: whole")
        << QString(30, QLatin1Char('7')) << QString(30, QLatin1Char('7'));
    QTest::newRow("31 characters: cut")
        << QString(31, QLatin1Char('7'))
        << QString(28, QLatin1Char('7')) + QStringLiteral("…（共 31 个字符）");
    // Length is measured on the escapes: five characters take 5 × 8 = 40 places, more than 30.
    // Three escapes fill 24 of the 28 places and a fourth would need 32. The note still counts the
    // 5 characters of the value.
    QTest::newRow("few characters, long when shown")
        << QStringLiteral("\u202e").repeated(5)
        << QStringLiteral("<U+202E>").repeated(3) + QStringLiteral("…（共 5 个字符）");
    // After 25 digits the escape would reach 33 places, so the cut falls before it and only 25 are
    // kept.
    QTest::newRow("an escape is not split at the cut")
        << QString(25, QLatin1Char('1')) + QStringLiteral("\u202e12345")
        << QString(25, QLatin1Char('1')) + QStringLiteral("…（共 31 个字符）");
    // Counting UTF-16 units would give 62 here; the note has to say 31, and the cut must not part
    // a surrogate pair.
    QTest::newRow("characters outside the first plane count once")
        << QStringLiteral("\U0001F600").repeated(31)
        << QStringLiteral("\U0001F600").repeated(28) + QStringLiteral("…（共 31 个字符）");
    QTest::newRow("30 characters outside the first plane: whole")
        << QStringLiteral("\U0001F600").repeated(30) << QStringLiteral("\U0001F600").repeated(30);
}

void TestQuoted::longValueIsCutByWhatIsShown() {
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(Quoted(value), shown);
}

// No application object is made; these tests work on strings alone.
QTEST_APPLESS_MAIN(TestQuoted)
#include "tst_quoted.moc"

// How a field's text becomes the value its frame carries, and what its refusal
// says, for each kind of field rule; and the two-stage reading that decides
// which of two bad fields is reported.
#include "failure.h"
#include "formkit.h"
#include "paneltext.h"

#include <QLineEdit>
#include <QtTest>

namespace {

using R = FieldRule::Reading;

// The limits are in the units of the value after scaling, not in those the operator types: with a
// scale of 100, a typed 1.8 becomes 180 and is held against 0 to 255, so the largest angle that
// can be typed is 2.55.
constexpr FieldRule StepAngle{R::Rounded, 0, 255, 100, "（度）"};
constexpr FieldRule Speed{R::WholeText, 0, 3000, 1, "（RPM）"};
constexpr FieldRule Pulses{R::AsTyped, 0, 16777215, 1, "（脉冲数）"};

// Test rows carry a rule's name as text, and this turns it back into the rule. Any name not
// matched above the last return gets Pulses, so a new rule needs its own branch here or its rows
// would run under the wrong rule.
FieldRule RuleNamed(const QString& name) {
    if (name == QLatin1String("byte"))
        return ByteField;
    if (name == QLatin1String("word"))
        return WordField;
    if (name == QLatin1String("angle"))
        return StepAngle;
    if (name == QLatin1String("speed"))
        return Speed;
    return Pulses;
}

// The message of the Failure that reading `text` throws; empty when it reads.
QString Refusal(const FieldRule& rule, const QString& text, double* value = nullptr) {
    try {
        // The field name given here is the one the expected messages in refuses_data() quote, so
        // the two must change together.
        const double v = ReadField(rule, QStringLiteral("字段"), text);
        // Written only after a successful read; when ReadField throws, the caller's variable keeps
        // what it held.
        if (value != nullptr)
            *value = v;
    } catch (const Failure& failure) {
        return PanelText(failure);
    }
    return {};
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row that its
// namesake ending in _data adds. A data slot must therefore add columns with the same names and
// types that its test fetches.
class TestFieldRules : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void rangeTextComesFromTheRule_data();
    void rangeTextComesFromTheRule();
    void fieldIsMadeFromItsRow();
    void firstStageFailureComesFirst();
};

void TestFieldRules::reads_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("byte 255") << "byte"
                              << "255" << 255.0;
    // A tie goes to the even neighbour: 2.5 gives 2, not 3, and 254.5 below gives 254, which keeps
    // it in range.
    QTest::newRow("byte halves to even") << "byte"
                                         << "2.5" << 2.0;
    QTest::newRow("byte 254.5 goes to 254") << "byte"
                                            << "254.5" << 254.0;
    // A Rounded rule takes the number at the start of the text and drops the rest, and empty text
    // counts as 0; a WholeText rule refuses "1 6" instead.
    QTest::newRow("byte leading number") << "byte"
                                         << "12abc" << 12.0;
    QTest::newRow("byte empty is 0") << "byte"
                                     << "" << 0.0;
    QTest::newRow("byte -0.4 is 0") << "byte"
                                    << "-0.4" << 0.0;
    QTest::newRow("word 32767") << "word"
                                << "32767" << 32767.0;
    QTest::newRow("angle in hundredths") << "angle"
                                         << "1.8" << 180.0;
    QTest::newRow("angle 2.55 is the largest") << "angle"
                                               << "2.55" << 255.0;
    // Scaling comes before rounding and rounding before the range check: 2.554 becomes 255.4, then
    // 255, which is still allowed.
    QTest::newRow("angle 2.554 rounds into range") << "angle"
                                                   << "2.554" << 255.0;
    QTest::newRow("speed whole text") << "speed"
                                      << " 3000 " << 3000.0;
    QTest::newRow("speed exponent") << "speed"
                                    << "3E2" << 300.0;
    QTest::newRow("pulses as typed") << "pulses"
                                     << "1600.4" << 1600.4;
    // The fraction is kept in the result, yet the value passes although it is above 16777215,
    // because only its whole part has to be within the limit; 16777216 is refused.
    QTest::newRow("pulses whole part at the top") << "pulses"
                                                  << "16777215.5" << 16777215.5;
}

void TestFieldRules::reads() {
    QFETCH(QString, rule);
    QFETCH(QString, text);
    QFETCH(double, value);
    // No row expects -1, so a value that was never written can't pass for a result.
    double read = -1;
    // Comparing the message first means an unexpected refusal shows its text in the test log;
    // QCOMPARE then leaves the function before the value is looked at.
    QCOMPARE(Refusal(RuleNamed(rule), text, &read), QString());
    QCOMPARE(read, value);
}

// The refusal names the field, the value (rounded when the frame would carry
// it rounded, otherwise as typed) and the accepted range as the operator types it.
void TestFieldRules::refuses_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // The two-argument arg() fills both places in one pass: %1 is the value shown and %2 the
    // range.
    const QString outOf = QStringLiteral("“字段”的值 %1 不在允许范围 %2 内，操作已停止。");
    QTest::newRow("byte 256") << "byte"
                              << "256" << outOf.arg("256", "0～255");
    // 255.7 rounds to 256, and that is the number the message shows.
    QTest::newRow("byte 255.7 shown rounded") << "byte"
                                              << "255.7" << outOf.arg("256", "0～255");
    QTest::newRow("byte -1") << "byte"
                             << "-1" << outOf.arg("-1", "0～255");
    // 40000.6 is past 32767, so it is refused before any rounding and keeps its fraction in the
    // message.
    QTest::newRow("byte beyond 16 bits shown as typed")
        << "byte"
        << "40000.6" << outOf.arg("40000.6", "0～255");
    QTest::newRow("word -1") << "word"
                             << "-1" << outOf.arg("-1", "0～32767");
    QTest::newRow("word 32768") << "word"
                                << "32768" << outOf.arg("32768", "0～32767");
    // The scaled value is 256, but the message gives value and range in degrees, so the operator
    // sees 2.56 against 2.55.
    QTest::newRow("angle in degrees") << "angle"
                                      << "2.56" << outOf.arg("2.56", "0～2.55");
    QTest::newRow("angle negative") << "angle"
                                    << "-0.01" << outOf.arg("-0.01", "0～2.55");
    QTest::newRow("speed 3001") << "speed"
                                << "3001" << outOf.arg("3001", "0～3000");
    QTest::newRow("speed not a number")
        << "speed"
        << "1 6" << QStringLiteral("“字段”的内容 “1 6” 不是一个数，允许范围 0～3000，操作已停止。");
    // -0.3 is not cut to 0 for an AsTyped rule, whereas the byte rule above rounds -0.4 to 0 and
    // accepts it.
    QTest::newRow("pulses below 0") << "pulses"
                                    << "-0.3" << outOf.arg("-0.3", "0～16777215");
    QTest::newRow("pulses above") << "pulses"
                                  << "16777216" << outOf.arg("16777216", "0～16777215");
    // 1e400 is too large for a double and reads as infinity, so it gets the range message, not the
    // one for text that is no number.
    QTest::newRow("pulses infinite") << "pulses"
                                     << "1e400" << outOf.arg("∞", "0～16777215");
}

void TestFieldRules::refuses() {
    QFETCH(QString, rule);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(Refusal(RuleNamed(rule), text), message);
}

void TestFieldRules::rangeTextComesFromTheRule_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("range");
    QTest::newRow("byte") << "byte"
                          << "0～255";
    QTest::newRow("word") << "word"
                          << "0～32767";
    // 255 divided by the scale of 100. The rule's note （度） is not part of the range text; the
    // tooltip adds it.
    QTest::newRow("angle") << "angle"
                           << "0～2.55";
    QTest::newRow("speed") << "speed"
                           << "0～3000";
    QTest::newRow("pulses") << "pulses"
                            << "0～16777215";
}

void TestFieldRules::rangeTextComesFromTheRule() {
    QFETCH(QString, rule);
    QFETCH(QString, range);
    QCOMPARE(RangeText(RuleNamed(rule)), range);
}

// The box takes its name, text, accessible name and tooltip from its row; a
// rule without a note gives no range in the tooltip.
void TestFieldRules::fieldIsMadeFromItsRow() {
    QWidget parent;
    const FieldRow row{"Text1", "步进角", StepAngle, {3120, 360, 735, 495}, "1.8"};
    QLineEdit* box = AddField(&parent, row, QStringLiteral("电机一："));
    QCOMPARE(box->objectName(), QStringLiteral("Text1"));
    QCOMPARE(box->text(), QStringLiteral("1.8"));
    QCOMPARE(box->accessibleName(), QStringLiteral("电机一：步进角"));
    QCOMPARE(box->toolTip(), QStringLiteral("电机一：步进角：可输入 0～2.55（度）"));
    QCOMPARE(ReadField(row, box), 180.0);

    // A null note leaves the tooltip empty even though the rule has limits, and leaving out the
    // third argument of AddField gives an accessible name without a prefix.
    const FieldRow port{
        "Text2", "本站串口号", {R::Rounded, -32768, 32767, 1, nullptr}, {0, 0, 735, 495}, "1"};
    QLineEdit* portBox = AddField(&parent, port);
    QCOMPARE(portBox->accessibleName(), QStringLiteral("本站串口号"));
    QCOMPARE(portBox->toolTip(), QString());
}

// Of two fields taken by one command, one beyond 16 bits is reported before one
// that is only out of its range, whichever is checked first.
void TestFieldRules::firstStageFailureComesFirst() {
    QWidget parent;
    const FieldRow first{"A", "甲", ByteField, {0, 0, 735, 495}, "300"};
    const FieldRow second{"B", "乙", ByteField, {0, 0, 735, 495}, "1e400"};
    QLineEdit* a = AddField(&parent, first);
    QLineEdit* b = AddField(&parent, second);
    try {
        // Both fields are converted before either is checked, and the order matters. 300 fits in
        // 16 bits, so the first conversion passes; 1e400 makes the second one throw, before
        // CheckField could refuse the 300. Checking each field right after converting it would
        // name “甲” instead.
        const FieldNumber x = ConvertField(first, a);
        const FieldNumber y = ConvertField(second, b);
        CheckField(first, x);
        CheckField(second, y);
        QFAIL("nothing refused");
    } catch (const Failure& failure) {
        QVERIFY2(PanelText(failure).startsWith(QStringLiteral("“乙”")),
                 qPrintable(PanelText(failure)));
    }
    // 256 fits in 16 bits, so this time the conversion passes and the refusal comes from
    // CheckField.
    b->setText(QStringLiteral("256"));
    try {
        CheckField(second, ConvertField(second, b));
        QFAIL("nothing refused");
    } catch (const Failure& failure) {
        QVERIFY2(PanelText(failure).contains(QStringLiteral("256")),
                 qPrintable(PanelText(failure)));
    }
}

QTEST_MAIN(TestFieldRules)
#include "tst_fieldrules.moc"

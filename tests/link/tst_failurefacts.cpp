// What the rules and the link say when they refuse: the fault and the facts a
// program's words are made from, with the field named by its key.

#include "chinese.h"
#include "failure.h"
#include "frames.h"
#include "linkrig.h"
#include "numbers.h"
#include "paneltext.h"
#include "speak.h"
#include "testports.h"

#include <QTest>
#include <functional>

using namespace LinkRig;
using F = Failure::Fault;

Q_DECLARE_METATYPE(Failure::Fault)

namespace {

// The failure `work` throws; fails the test when none is thrown.
std::optional<Failure> Thrown(const std::function<void()>& work) {
    try {
        work();
    } catch (const Failure& failure) {
        return failure;
    }
    return std::nullopt;
}

} // namespace

class TestFailureFacts : public QObject {
    Q_OBJECT
private slots:
    void valueRefusals_data();
    void valueRefusals();
    void valueRefusalsInEnglish_data() { valueRefusals_data(); }
    void valueRefusalsInEnglish();
    void portRefusals();
    void lineRefusalNamesThePortItWasOpenedFor();
    void lossNamesPortDeviceAndSystem();
    void sameFactsAreTheSameFailure();
};

// A value refused by the number rules or a frame's builder names its field by
// key, the value as typed or as read, and the range.
void TestFailureFacts::valueRefusals_data() {
    QTest::addColumn<std::function<void()>>("work");
    QTest::addColumn<Failure::Fault>("fault");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number"); // -1: none
    QTest::addColumn<QString>("range");
    const QString key = QStringLiteral("home_speed");
    QTest::newRow("byte") << std::function<void()>([=] { ToByte(256, key); }) << F::OutOfRange
                          << QString() << 256.0 << QStringLiteral("0～255");
    QTest::newRow("not a number") << std::function<void()>([=] {
        WholeTextToInt16(QStringLiteral(" 1 6 "), 0, 3000, key);
    }) << F::NotANumber << QStringLiteral("1 6")
                                  << -1.0 << QStringLiteral("0～3000");
    QTest::newRow("blank") << std::function<void()>([=] { WholeTextToInt16(u"  ", 0, 3000, key); })
                           << F::NotANumber << QString() << -1.0 << QStringLiteral("0～3000");
    QTest::newRow("whole text out of range")
        << std::function<void()>([=] { WholeTextToInt16(u"3001", 0, 3000, key); }) << F::OutOfRange
        << QStringLiteral("3001") << -1.0 << QStringLiteral("0～3000");
    QTest::newRow("fraction carries over") << std::function<void()>([=] {
        Frames::Speed({1, {}}, {255.5, key}, {0, {}});
    }) << F::CarriedOver << QString() << 255.5
                                           << QStringLiteral("0～32767");
}

void TestFailureFacts::valueRefusals() {
    QFETCH(std::function<void()>, work);
    QFETCH(Failure::Fault, fault);
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(QString, range);
    const std::optional<Failure> failure = Thrown(work);
    QVERIFY(failure);
    QCOMPARE(failure->fault(), fault);
    QCOMPARE(failure->kind(), Failure::Kind::Range);
    QCOMPARE(failure->field(), QStringLiteral("home_speed"));
    QCOMPARE(failure->facts().text, text);
    QCOMPARE(failure->facts().number.has_value(), number >= 0);
    if (number >= 0)
        QCOMPARE(*failure->facts().number, number);
    QCOMPARE(failure->facts().range, range);
    // The field's caption, never its key, is what the operator reads.
    QVERIFY2(PanelText(*failure).contains(QStringLiteral("“回零速度”")),
             qPrintable(PanelText(*failure)));
}

// The same refusals in English: no Chinese word, the field's English caption
// quoted as the Chinese one is, the value and the range as the Chinese text
// gives them.
void TestFailureFacts::valueRefusalsInEnglish() {
    QFETCH(std::function<void()>, work);
    QFETCH(QString, range);
    const std::optional<Failure> failure = Thrown(work);
    QVERIFY(failure);
    SpeakLanguage(*qApp, UiLanguage::English);
    const QString english = PanelText(*failure);
    SpeakLanguage(*qApp, UiLanguage::Chinese);
    const QString chinese = PanelText(*failure);
    QVERIFY2(!HasChinese(english), qPrintable(english));
    QVERIFY2(english.contains(QStringLiteral("“Homing speed”")), qPrintable(english));
    QVERIFY2(english.contains(range), qPrintable(english));
    if (!failure->facts().text.trimmed().isEmpty())
        QVERIFY2(english.contains(failure->facts().text.trimmed()), qPrintable(english));
    QVERIFY2(chinese.contains(QStringLiteral("“回零速度”")), qPrintable(chinese));
}

// The port field and the port numbers: the field's key, the number, and the
// ports there are for a number that names none.
void TestFailureFacts::portRefusals() {
    const std::optional<Failure> blank = Thrown([] { PortNumberFromText(u" "); });
    QVERIFY(blank);
    QCOMPARE(blank->fault(), F::PortFieldEmpty);
    QCOMPARE(blank->field(), QStringLiteral("port"));

    const std::optional<Failure> typed = Thrown([] { PortNumberFromText(u"COM2"); });
    QVERIFY(typed);
    QCOMPARE(typed->fault(), F::PortFieldNotANumber);
    QCOMPARE(typed->facts().text, QStringLiteral("COM2"));
    QCOMPARE(typed->facts().number.value_or(-1), 0.0);

    Rig rig(false);
    ProgramPorts().bind(7, QStringLiteral("/dev/seven"));
    const std::optional<Failure> none = Thrown([&] { rig.comm.setCommPort(0); });
    ProgramPorts().unbind(7);
    QVERIFY(none);
    QCOMPARE(none->fault(), F::NoSuchPort);
    QCOMPARE(none->facts().port, 0);
    QVERIFY(
        std::any_of(none->facts().ports.begin(), none->facts().ports.end(),
                    [](const SeenPort& p) { return p.number == 7 && p.device == "/dev/seven"; }));

    rig.comm.setPortOpen(true);
    const std::optional<Failure> again = Thrown([&] { rig.comm.setPortOpen(true); });
    QVERIFY(again);
    QCOMPARE(again->fault(), F::PortAlreadyOpen);
    QCOMPARE(again->facts().port, 1);
    const std::optional<Failure> renumber = Thrown([&] { rig.comm.setCommPort(2); });
    QVERIFY(renumber);
    QCOMPARE(renumber->fault(), F::PortNumberFixed);
}

// The line's own refusal keeps its fault and facts; the link adds the port it
// opened the device for, and the words name both in front; opened by its path
// alone (stepper-ctl's --device), the number is left out.
void TestFailureFacts::lineRefusalNamesThePortItWasOpenedFor() {
    Rig rig(false);
    Failure::Facts facts;
    facts.device = FakeDevice;
    facts.system = QStringLiteral("Device or resource busy");
    rig.line->failOpenWith(Failure(F::DeviceOpenedElsewhere, facts));
    const std::optional<Failure> refused = Thrown([&] { rig.comm.setPortOpen(true); });
    QVERIFY(refused);
    QCOMPARE(refused->fault(), F::DeviceOpenedElsewhere);
    QCOMPARE(refused->facts().openFor, 1);
    QCOMPARE(refused->facts().device, FakeDevice);
    QCOMPARE(refused->facts().system, facts.system);
    QVERIFY(PanelText(*refused).startsWith(QStringLiteral("串口 1（%1）：").arg(FakeDevice)));
    QVERIFY(!PanelText(refused->opening(0, FakeDevice)).startsWith(QStringLiteral("串口 1")));
}

// A loss carries the port, the device and what the system said; a send after it
// says the same with `sending` set.
void TestFailureFacts::lossNamesPortDeviceAndSystem() {
    Rig rig;
    rig.line->hangUp(QStringLiteral("Input/output error"));
    QTRY_COMPARE(rig.failures.count(), 1);
    const auto* lost = static_cast<const Failure*>(rig.failures.at(0).at(0).constData());
    QCOMPARE(lost->fault(), F::LineLost);
    QCOMPARE(lost->facts().port, 1);
    QCOMPARE(lost->facts().device, FakeDevice);
    QCOMPARE(lost->facts().system, QStringLiteral("Input/output error"));
    QVERIFY(!lost->facts().sending);

    const std::optional<Failure> send = Thrown([&] { rig.comm.output(DirectionFrame); });
    QVERIFY(send);
    QCOMPARE(send->fault(), F::LineLost);
    QVERIFY(send->facts().sending);
    QCOMPARE(send->facts().device, FakeDevice);
}

// A repeated failure is known again by its facts (a handler's gate lets it
// through once), a changed one is not.
void TestFailureFacts::sameFactsAreTheSameFailure() {
    const Failure first =
        Failure::outOfRange(QStringLiteral("speed"), 4000, QStringLiteral("0～3000"));
    QVERIFY(first == Failure::outOfRange(QStringLiteral("speed"), 4000, QStringLiteral("0～3000")));
    QVERIFY(first != Failure::outOfRange(QStringLiteral("speed"), 4001, QStringLiteral("0～3000")));
    QVERIFY(first !=
            Failure::outOfRange(QStringLiteral("distance"), 4000, QStringLiteral("0～3000")));
    QVERIFY(first != Failure::outOfRange(QStringLiteral("speed"), QStringLiteral("4000"),
                                         QStringLiteral("0～3000")));
}

QTEST_GUILESS_MAIN(TestFailureFacts)
#include "tst_failurefacts.moc"

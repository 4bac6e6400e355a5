// The I/O test and status screens against the virtual controller over the real
// serial port, reached from the console the way the operator goes: the input
// scan and the output test, and the status lamps for inputs, outputs and motors.

#include "controls.h"
#include "panelrig.h"

#include <memory>

namespace {

const QColor Red(0xFF, 0x00, 0x00);
const QColor White(0xFF, 0xFF, 0xFF);

template <std::size_t N>
void CompareLamps(const std::array<Lamp*, N>& lamps, const QList<int>& red) {
    for (std::size_t i = 0; i < N; ++i) {
        const int n = int(i) + 1;
        const QColor want = red.contains(n) ? Red : White;
        QVERIFY2(
            lamps[i]->backColour() == want,
            qPrintable(QStringLiteral("lamp %1 is %2").arg(n).arg(lamps[i]->backColour().name())));
    }
}

// Occurrences of a status reply's start in a screen's log ("FF AA 0 A5 ").
int RepliesLogged(const StatusScreen* status, const char* kind) {
    return int(
        status->receiveLog.text().count(QStringLiteral("FF AA 0 %1 ").arg(QLatin1String(kind))));
}

} // namespace

class TestE2eScreens : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void inputScanShowsControllerInputs_data();
    void inputScanShowsControllerInputs();
    void outputTestSetsControllerOutput();
    void statusLampsShowInputs();
    void statusLampsShowOutputs();
    void statusLampsShowRunningMotors();
    void statusResyncDropsOneLeadingByteOnly();

private:
    // From the console, with its port open, to the I/O test or status screen.
    void toIoTest();
    void toStatus();
    // On the I/O test screen: output n on or off, answered.
    void setOutput(int n, int state);
    // On the status screen: one query, answered and painted.
    void query(ColourButton* button, const char* kind);

    std::unique_ptr<PanelRig> m_rig;
};

void TestE2eScreens::init() {
    m_rig = std::make_unique<PanelRig>();
    m_rig->start();
    if (!QTest::currentTestFailed())
        m_rig->openPort();
}

void TestE2eScreens::cleanup() {
    m_rig.reset();
    SettleDeletions();
}

void TestE2eScreens::toIoTest() {
    Click(Control<ColourButton>(m_rig->console(), "Sccmd"));
    IoTestScreen* io = m_rig->ioTest();
    QVERIFY(io);
    QVERIFY2(io->link.portOpen(), qPrintable(io->reporter.shownText()));
}

void TestE2eScreens::toStatus() {
    Click(Control<ColourButton>(m_rig->console(), "Command17"));
    StatusScreen* status = m_rig->status();
    QVERIFY(status);
    QVERIFY2(status->link.portOpen(), qPrintable(status->reporter.shownText()));
}

void TestE2eScreens::setOutput(int n, int state) {
    IoTestScreen* io = m_rig->ioTest();
    Control<QLineEdit>(io, "Sctxt")->setText(QString::number(n));
    Control<QLineEdit>(io, "Ortxt")->setText(QString::number(state));
    Click(Control<ColourButton>(io, "Sacmd"));
    QCOMPARE(Control<ColourButton>(io, "Sacmd")->backColour(), BusyColour());
    QTRY_COMPARE_WITH_TIMEOUT(Control<ColourButton>(io, "Sacmd")->backColour(), IdleColour(),
                              Patience);
}

void TestE2eScreens::query(ColourButton* button, const char* kind) {
    StatusScreen* status = m_rig->status();
    const int before = RepliesLogged(status, kind);
    Click(button);
    QTRY_VERIFY_WITH_TIMEOUT(RepliesLogged(status, kind) == before + 1 &&
                                 status->StatusKind == StatusScreen::NoRow,
                             Patience);
}

void TestE2eScreens::inputScanShowsControllerInputs_data() {
    QTest::addColumn<QList<int>>("active");
    QTest::newRow("inputs 3 and 7") << QList<int>{3, 7};
    QTest::newRow("first and last") << QList<int>{1, 13};
    QTest::newRow("all thirteen") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
}

void TestE2eScreens::inputScanShowsControllerInputs() {
    QFETCH(QList<int>, active);
    for (int n : active)
        m_rig->engine.setInput(n, true);
    E2E_STEP(toIoTest());
    IoTestScreen* io = m_rig->ioTest();

    // A short press: the boxes are reset at the release and filled one by one.
    QTest::mousePress(Control<ColourButton>(io, "SDcmd"), Qt::LeftButton);
    QCOMPARE(Control<ColourButton>(io, "SDcmd")->backColour(), BusyColour());
    QTest::mouseRelease(Control<ColourButton>(io, "SDcmd"), Qt::LeftButton);
    QCOMPARE(Control<ColourButton>(io, "SDcmd")->backColour(), IdleColour());
    QTRY_COMPARE_WITH_TIMEOUT(io->ScanStep, std::int16_t(0), Patience);

    QCOMPARE(m_rig->received.frames.size(), 13);
    QCOMPARE(m_rig->received.frames.last(), Hex("ffaa00000b0d000000c1"));
    for (int n = 1; n <= 13; ++n) {
        const QString want = active.contains(n) ? QStringLiteral("ON") : QStringLiteral("OF");
        QVERIFY2(Controls<QLineEdit>(io, Names::InputBoxes)[std::size_t(n - 1)]->text() == want,
                 qPrintable(QStringLiteral("YN%1txt").arg(n)));
    }
}

void TestE2eScreens::outputTestSetsControllerOutput() {
    E2E_STEP(toIoTest());
    IoTestScreen* io = m_rig->ioTest();

    E2E_STEP(setOutput(12, 1));
    QCOMPARE(m_rig->received.frames.last(), Hex("ffaa00000c0c010000c2"));
    QVERIFY(m_rig->model().output(12));
    QCOMPARE(Control<QLineEdit>(io, "Ovtxt")->text(), QStringLiteral("ON"));

    E2E_STEP(setOutput(12, 0));
    QVERIFY(!m_rig->model().output(12));
    QCOMPARE(Control<QLineEdit>(io, "Ovtxt")->text(), QStringLiteral("OF"));
    QCOMPARE(m_rig->received.frames.size(), 2);
}

void TestE2eScreens::statusLampsShowInputs() {
    for (int n : {1, 9, 13})
        m_rig->engine.setInput(n, true);
    E2E_STEP(toStatus());
    StatusScreen* status = m_rig->status();

    E2E_STEP(query(Control<ColourButton>(status, "Command2"), "A5"));
    QCOMPARE(m_rig->received.frames.last(), Hex("ffaa00a500000000004e"));
    E2E_STEP(CompareLamps(Controls<Lamp>(status, Names::InputLamps), {1, 9, 13}));
    E2E_STEP(CompareLamps(Controls<Lamp>(status, Names::OutputLamps), {}));
}

// Outputs can only be set by the panel: set them on the I/O test screen, go back
// to the console and on to the status screen.
void TestE2eScreens::statusLampsShowOutputs() {
    E2E_STEP(toIoTest());
    E2E_STEP(setOutput(2, 1));
    E2E_STEP(setOutput(10, 1));
    Click(Control<ColourButton>(m_rig->ioTest(), "Bacmd"));
    QVERIFY(m_rig->console());
    E2E_STEP(toStatus());
    StatusScreen* status = m_rig->status();

    E2E_STEP(query(Control<ColourButton>(status, "Command3"), "B5"));
    E2E_STEP(CompareLamps(Controls<Lamp>(status, Names::OutputLamps), {2, 10}));
    E2E_STEP(CompareLamps(Controls<Lamp>(status, Names::InputLamps), {}));
}

// A running motor shows red, a resting one white.
void TestE2eScreens::statusLampsShowRunningMotors() {
    ConsoleScreen* console = m_rig->console();
    Control<QLineEdit>(console, ConsoleFields::MotorRowTable[0].distance)
        ->setText(QStringLiteral("1000000"));
    Control<QLineEdit>(console, ConsoleFields::MotorRowTable[3].distance)
        ->setText(QStringLiteral("1000000"));
    E2E_STEP(RunChain(console, Control<ColourButton>(console, "Command8")));
    E2E_STEP(RunChain(console, Control<ColourButton>(console, "Command15")));
    Click(Control<ColourButton>(console, ConsoleFields::MotorRowTable[0].run));
    Click(Control<ColourButton>(console, ConsoleFields::MotorRowTable[3].run));
    QTRY_VERIFY_WITH_TIMEOUT(m_rig->model().motor(1).state == MotorState::Running &&
                                 m_rig->model().motor(4).state == MotorState::Running,
                             Patience);
    // Both answers in before the switch: a reply still on the line would reach
    // the status screen ahead of its own.
    QTRY_VERIFY_WITH_TIMEOUT(
        console->receiveLog.text().contains(QStringLiteral("FF AA 0 1 9 ")) &&
            console->receiveLog.text().contains(QStringLiteral("FF AA 0 4 9 ")),
        Patience);
    E2E_STEP(toStatus());
    StatusScreen* status = m_rig->status();

    E2E_STEP(query(Control<ColourButton>(status, "Command4"), "C5"));
    E2E_STEP(CompareLamps(Controls<Lamp>(status, Names::MotorLamps), {1, 4}));
}

// Every reply comes with a junk byte ahead of it. The first is dropped by the
// screen's one-time resync and its reply shown; the next reply, junk and all, is
// logged and recognises nothing.
void TestE2eScreens::statusResyncDropsOneLeadingByteOnly() {
    E2E_STEP(toStatus());
    StatusScreen* status = m_rig->status();
    ControllerFaults faults;
    faults.junkLead = true;
    faults.junkByte = 0x05;
    m_rig->engine.setFaults(faults);

    m_rig->engine.setInput(3, true);
    E2E_STEP(query(Control<ColourButton>(status, "Command2"), "A5"));
    QVERIFY(status->receiveLog.text().startsWith(QStringLiteral("FF AA 0 A5 ")));
    E2E_STEP(CompareLamps(Controls<Lamp>(status, Names::InputLamps), {3}));

    m_rig->engine.setInput(3, false);
    m_rig->engine.setInput(5, true);
    E2E_STEP(query(Control<ColourButton>(status, "Command2"), "A5"));
    QVERIFY(status->receiveLog.text().contains(QStringLiteral("5 FF AA 0 A5 ")));
    // Let several ticks pass: no row is due, the lamps stay.
    QTest::qWait(200);
    E2E_STEP(CompareLamps(Controls<Lamp>(status, Names::InputLamps), {3}));
}

QTEST_MAIN(TestE2eScreens)
#include "tst_e2e_screens.moc"

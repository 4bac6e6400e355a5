// The console against the virtual controller over the real serial port: the
// three download chains leave their values in all six motors, and the manual
// commands run, stop and home a motor.

#include "consolecontrols.h"
#include "controls.h"
#include "panelrig.h"

#include <QMap>
#include <memory>

namespace {

// Test data is built before init() creates the panel, so a row can't hold a button; it names the
// chain, and ButtonOf() finds the button once the console exists.
enum class Chain { StepConfig, DirectionDistance, Speed };

// Downloaded parameters by name, as the controller holds them.
using Values = QMap<QString, qint64>;

// Looks a parameter up by the name used in the test table, widened to qint64 so that fields of
// different types compare alike.
qint64 ParamValue(const MotorParams& p, const QString& name) {
    const QMap<QString, qint64> all{
        {QStringLiteral("microsteps"), p.microsteps},
        {QStringLiteral("stepAngleX100"), p.stepAngleX100},
        {QStringLiteral("pulsesPerRev"), p.pulsesPerRev},
        {QStringLiteral("direction"), p.direction},
        {QStringLiteral("directionValue"), p.directionValue},
        {QStringLiteral("distance"), p.distance},
        {QStringLiteral("speedRpm"), p.speedRpm},
        {QStringLiteral("accel"), p.accel},
        {QStringLiteral("homeDirection"), p.homeDirection},
        {QStringLiteral("homeSpeed"), p.homeSpeed},
        {QStringLiteral("homeSignal"), p.homeSignal},
    };
    // No row expects -1, so a misspelt name in the table fails the comparison instead of passing
    // unnoticed.
    return all.value(name, -1);
}

ColourButton* ButtonOf(ConsoleScreen* console, Chain chain) {
    switch (chain) {
    case Chain::StepConfig:
        return Control<ColourButton>(console, "Command16");
    case Chain::DirectionDistance:
        return Control<ColourButton>(console, "Command8");
    case Chain::Speed:
        return Control<ColourButton>(console, "Command15");
    }
    return nullptr;
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the namespace
// that holds Chain.
Q_DECLARE_METATYPE(Chain)

class TestE2eConsole : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chainDownloadsToAllMotors_data();
    void chainDownloadsToAllMotors();
    void runStopAndHome();

private:
    std::unique_ptr<PanelRig> m_rig;
};

// Leaves the port closed; each test opens it with openPort() as its own first step on the panel.
void TestE2eConsole::init() {
    m_rig = std::make_unique<PanelRig>();
    m_rig->start();
}

// Destroys the panel and controller first, then runs the deletions that this may have posted, so
// none of them reaches into the next test.
void TestE2eConsole::cleanup() {
    m_rig.reset();
    SettleDeletions();
}

void TestE2eConsole::chainDownloadsToAllMotors_data() {
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<int>("frameCount");
    // Motor 1's frames as they reached the controller.
    QTest::addColumn<QList<QByteArray>>("firstFrames");
    // What every motor holds afterwards, and where one motor differs.
    QTest::addColumn<Values>("everyMotor");
    // 0 means no motor differs, since motors count from 1; editedValues is then empty.
    QTest::addColumn<int>("editedMotor");
    QTest::addColumn<Values>("editedValues");

    // Values of two bytes travel low byte first. In the first frame 08 00 is 8 microsteps and B4
    // 00 is 180, the step angle in hundredths of a degree; in the second 40 06 is 0x0640, or 1600
    // pulses.
    QTest::newRow("step configuration, defaults")
        << Chain::StepConfig << Edits{} << 12
        << QList<QByteArray>{Hex("ffaa0001010800b40067"), Hex("ffaa00010240060000f2")}
        << Values{{"microsteps", 8}, {"stepAngleX100", 180}, {"pulsesPerRev", 1600}} << 0
        << Values{};
    // The typed 0.9 is sent as 90 hundredths, 5A 00, and 80 0C is 0x0C80, or 3200.
    QTest::newRow("step configuration, 16 microsteps of 0.9 degrees")
        << Chain::StepConfig << Edits{{"Text3", "16"}, {"Text1", "0.9"}} << 12
        << QList<QByteArray>{Hex("ffaa00010110005a0015"), Hex("ffaa000102800c000038")}
        << Values{{"microsteps", 16}, {"stepAngleX100", 90}, {"pulsesPerRev", 3200}} << 0
        << Values{};
    // After command byte 04 comes the direction, 00, and then 32, which is the direction value 50.
    QTest::newRow("direction and distance, defaults")
        << Chain::DirectionDistance << Edits{} << 12
        << QList<QByteArray>{Hex("ffaa00010400320000e0"), Hex("ffaa00010340060000f3")}
        << Values{{"direction", 0}, {"directionValue", 50}, {"distance", 1600}} << 0 << Values{};
    // Motor 1's frames are the same as with the defaults, so only the parameters read back at the
    // end can show that the edit reached motor 3 and no other.
    QTest::newRow("direction and distance, motor 3 reversed over 3200")
        << Chain::DirectionDistance << Edits{{"Combo3", QStringLiteral("1反向")}, {"Text6", "3200"}}
        << 12 << QList<QByteArray>{Hex("ffaa00010400320000e0"), Hex("ffaa00010340060000f3")}
        << Values{{"direction", 0}, {"directionValue", 50}, {"distance", 1600}} << 3
        << Values{{"direction", 1}, {"distance", 3200}};
    // Here the edit shows in the frames themselves: the direction byte becomes 01, which raises
    // the checksum from E0 to E1, and the distance becomes 80 0C.
    QTest::newRow("direction and distance, motor 1 reversed over 3200")
        << Chain::DirectionDistance << Edits{{"Combo1", QStringLiteral("1反向")}, {"Text4", "3200"}}
        << 12 << QList<QByteArray>{Hex("ffaa00010401320000e1"), Hex("ffaa000103800c000039")}
        << Values{{"direction", 0}, {"directionValue", 50}, {"distance", 1600}} << 1
        << Values{{"direction", 1}, {"distance", 3200}};
    // The acceleration goes ahead of the speed: 32 00 is 50 and 64 00 is 100. This chain needs one
    // frame for each motor, hence 6 and not 12.
    QTest::newRow("speed, defaults")
        << Chain::Speed << Edits{} << 6 << QList<QByteArray>{Hex("ffaa0001053200640045")}
        << Values{{"speedRpm", 100}, {"accel", 50}} << 0 << Values{};
    QTest::newRow("speed 250, acceleration 80")
        << Chain::Speed << Edits{{"Text7", "250"}, {"Text13", "80"}} << 6
        << QList<QByteArray>{Hex("ffaa0001055000fa00f9")}
        << Values{{"speedRpm", 250}, {"accel", 80}} << 0 << Values{};
}

void TestE2eConsole::chainDownloadsToAllMotors() {
    QFETCH(Chain, chain);
    QFETCH(Edits, edits);
    QFETCH(int, frameCount);
    QFETCH(QList<QByteArray>, firstFrames);
    QFETCH(Values, everyMotor);
    QFETCH(int, editedMotor);
    QFETCH(Values, editedValues);

    PanelRig& rig = *m_rig;
    // The chain is meant to be tested at the line's rate, so a controller that answers without
    // pacing ends the test here.
    QVERIFY(rig.engine.isPaced());
    E2E_STEP(rig.openPort());
    ConsoleScreen* console = rig.console();
    E2E_STEP(Type(console, edits));

    ColourButton* button = ButtonOf(console, chain);
    Click(button);
    // ChainDone() is also true before a chain begins. Seeing the busy colour first proves that the
    // click started one, so the wait below can't pass on the idle state from before.
    QCOMPARE(button->backColour(), BusyColour());
    QTRY_VERIFY_WITH_TIMEOUT(ChainDone(console, button), Patience);

    // One frame per step, nothing sent twice, motor 1 first.
    QCOMPARE(rig.received.frames.size(), frameCount);
    QCOMPARE(rig.received.frames.mid(0, firstFrames.size()), firstFrames);
    QCOMPARE(quint8(rig.received.frames.last().at(3)), quint8(6));

    const ControllerModel model = rig.model();
    for (int motor = 1; motor <= ControllerModel::MotorCount; ++motor) {
        Values want = everyMotor;
        // insert() replaces only the keys it is given. In the row that reverses motor 3, that
        // motor is expected to have direction 1 and distance 3200 but still the common direction
        // value of 50.
        if (motor == editedMotor)
            want.insert(editedValues);
        for (auto it = want.cbegin(); it != want.cend(); ++it) {
            const qint64 got = ParamValue(model.motor(motor).params, it.key());
            QVERIFY2(got == it.value(), qPrintable(QStringLiteral("motor %1 %2: %3, expected %4")
                                                       .arg(motor)
                                                       .arg(it.key())
                                                       .arg(got)
                                                       .arg(it.value())));
        }
    }
}

// The operator downloads a long distance and the speed, runs motor 1, stops it,
// and homes it back to the origin.
void TestE2eConsole::runStopAndHome() {
    PanelRig& rig = *m_rig;
    E2E_STEP(rig.openPort());
    ConsoleScreen* console = rig.console();
    const MotorRowControls row = MotorRow(console, 1);
    // Long enough that the motor is still under way when the stop is clicked; with the default of
    // 1600 it could finish by itself and the stop would prove nothing.
    row.distance->setText(QStringLiteral("1000000"));
    E2E_STEP(RunChain(console, Control<ColourButton>(console, "Command8")));
    E2E_STEP(RunChain(console, Control<ColourButton>(console, "Command15")));
    // Drops the 18 frames of the two chains, so that the run is frame 0, the stop frame 1 and
    // homing frames 2 and 3.
    rig.received.frames.clear();

    Click(row.run);
    // value() gives an empty array while the frame has not arrived, where at() would be out of
    // range; the wait can therefore poll it.
    QTRY_COMPARE_WITH_TIMEOUT(rig.received.frames.value(0), Hex("ffaa00010900000000b3"), Patience);
    // Waits for real movement before the stop, so that there is a position to hold and later a way
    // back to the origin.
    QTRY_VERIFY_WITH_TIMEOUT(rig.model().motor(1).position > 0, Patience);
    QCOMPARE(rig.model().motor(1).state, MotorState::Running);

    Click(row.stop);
    QTRY_COMPARE_WITH_TIMEOUT(rig.received.frames.value(1), Hex("ffaa00010600000000b0"), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(rig.model().motor(1).state, MotorState::Idle, Patience);
    // Read only after the motor is idle; while it is still running the position could change after
    // being noted.
    const qint64 stoppedAt = rig.model().motor(1).position;
    QVERIFY(stoppedAt > 0);
    // Several of the controller's motion updates later it has not moved on.
    QTest::qWait(10 * ControllerEngine::MotionTickMs);
    QCOMPARE(rig.model().motor(1).position, stoppedAt);

    // Homing: the set-up frame, then (after the pause) the start with its signal.
    row.homeDirection->setText(QStringLiteral("1"));
    row.homeSpeed->setText(QStringLiteral("300"));
    row.homeSignal->setText(QStringLiteral("3"));
    Click(row.home);
    // Waits for both homing frames, since the second follows the first only after a pause.
    QTRY_COMPARE_WITH_TIMEOUT(rig.received.frames.size(), 4, Patience);
    // Direction 01, then the speed 300 as 2C 01, low byte first.
    QCOMPARE(rig.received.frames.at(2), Hex("ffaa00010a012c0100e2"));
    QCOMPARE(rig.received.frames.at(3), Hex("ffaa00010f03000000bc"));
    // model() returns a copy, so it is kept in a named object that outlives the reference taken
    // from it on the next line.
    const ControllerModel afterHoming = rig.model();
    const MotorParams& homing = afterHoming.motor(1).params;
    QCOMPARE(homing.homeDirection, 1);
    QCOMPARE(homing.homeSpeed, 300);
    QCOMPARE(homing.homeSignal, 3);
    // The motor stopped at a position above 0, so reaching 0 shows that homing moved it. Idle is
    // checked afterwards because the motor was already idle before homing.
    QTRY_COMPARE_WITH_TIMEOUT(rig.model().motor(1).position, qint64(0), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(rig.model().motor(1).state, MotorState::Idle, Patience);
    // The manual commands leave the sequencer alone.
    QCOMPARE(console->ConsoleStep, std::int16_t(0));
}

QTEST_MAIN(TestE2eConsole)
#include "tst_e2e_console.moc"

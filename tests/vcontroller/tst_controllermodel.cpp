// The controller's model: what each command does to it and what it answers.

#include "controllermodel.h"

#include <QTest>

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Sends set-up frames and takes an empty answer as a failure, so a mistyped frame does not pass
// unnoticed. A failed check leaves this helper alone: the test is marked as failed, but the
// calling function goes on.
void Load(ControllerModel& model, const QStringList& frames) {
    for (const QString& f : frames)
        QVERIFY2(!model.handle(QByteArray::fromHex(f.toLatin1())).isEmpty(), qPrintable(f));
}

// Lets a data row name the parameter it expects. An unknown name gives -1, a value no row expects,
// so a misspelt name fails the comparison.
qint64 Field(const MotorParams& p, const QString& name) {
    const QHash<QString, qint64> fields = {
        {"microsteps", p.microsteps},       {"stepAngleX100", p.stepAngleX100},
        {"pulsesPerRev", p.pulsesPerRev},   {"distance", p.distance},
        {"direction", p.direction},         {"directionValue", p.directionValue},
        {"speedRpm", p.speedRpm},           {"accel", p.accel},
        {"stopMode", p.stopMode},           {"feedback", p.feedback},
        {"homeDirection", p.homeDirection}, {"homeSpeed", p.homeSpeed},
        {"homeSignal", p.homeSignal}};
    return fields.value(name, -1);
}

// Motor 1 at 60 RPM with 1600 pulses per revolution: 1600 pulses a second.
const QStringList Motor1At1600PerSecond = {
    "ffaa00010240060000f2", // pulses per revolution 1600
    "ffaa000103800c000039", // distance 3200
    "ffaa00010532003c001d", // speed 60, acceleration 50
};
// Kept as hex text, to be sent through Hex() and compared directly with toHex() of the answer.
const char* const Run1 = "ffaa00010900000000b3";
const char* const Stop1 = "ffaa00010600000000b0";
// A motor with distance 0 does not start, so tests that run several motors load this first. The
// distance 40 06 00 is 1600, and the checksum rises by one with the motor number, f3 to f8.
const QStringList Distance1600AllMotors = {"ffaa00010340060000f3", "ffaa00020340060000f4",
                                           "ffaa00030340060000f5", "ffaa00040340060000f6",
                                           "ffaa00050340060000f7", "ffaa00060340060000f8"};

} // namespace

// Drives the model directly, without an engine or a terminal. Time passes when a test calls
// advance() with milliseconds, so positions can be compared exactly. Each test function makes its
// own model.
class TestControllerModel : public QObject {
    Q_OBJECT
private slots:
    void download_data();
    void download();
    void silentFor_data();
    void silentFor();
    void readInput_data();
    void readInput();
    void statusReply_data();
    void statusReply();
    void run_data();
    void run();
    void stopHaltsAndRunStartsAfresh();
    void runAllAndStopAll_data();
    void runAllAndStopAll();
    void homingReturnsToZero();
    void outputs_data();
    void outputs();
    void saveCopiesParameters();
};

void TestControllerModel::download_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("motor");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<qint64>>("values");

    // Two numbers of two bytes, low byte first: 08 00 is 8 and b4 00 is 180, the step angle in
    // hundredths of a degree.
    QTest::newRow("step config 8, 1.80")
        << Hex("ffaa0001010800b40067") << 1 << QStringList{"microsteps", "stepAngleX100"}
        << QList<qint64>{8, 180};
    QTest::newRow("pulses per revolution 1600")
        << Hex("ffaa00010240060000f2") << 1 << QStringList{"pulsesPerRev"} << QList<qint64>{1600};
    QTest::newRow("pulses per revolution 3200, motor 3")
        << Hex("ffaa000302800c00003a") << 3 << QStringList{"pulsesPerRev"} << QList<qint64>{3200};
    // The distance takes three bytes, so ff ff ff is the largest, 2^24 - 1 = 16777215.
    QTest::newRow("largest distance")
        << Hex("ffaa000103ffffff00aa") << 1 << QStringList{"distance"} << QList<qint64>{16777215};
    QTest::newRow("direction reverse, value 50")
        << Hex("ffaa00010401320000e1") << 1 << QStringList{"direction", "directionValue"}
        << QList<qint64>{1, 50};
    // The acceleration comes before the speed: 32 00 is 50, ff 7f is 7fff hex, or 32767.
    QTest::newRow("speed 32767, acceleration 50")
        << Hex("ffaa0001053200ff7f5f") << 1 << QStringList{"speedRpm", "accel"}
        << QList<qint64>{32767, 50};
    // One byte for the direction, then the speed in two: 2c 01 is 012c hex, or 300.
    QTest::newRow("homing set-up direction 1, speed 300")
        << Hex("ffaa00010a012c0100e2") << 1 << QStringList{"homeDirection", "homeSpeed"}
        << QList<qint64>{1, 300};
    QTest::newRow("stop mode 3, motor 2")
        << Hex("ffaa00020e03000000bc") << 2 << QStringList{"stopMode"} << QList<qint64>{3};
    QTest::newRow("feedback 1, motor 6")
        << Hex("ffaa00060d01000000bd") << 6 << QStringList{"feedback"} << QList<qint64>{1};
    QTest::newRow("homing start with signal 3, motor 4")
        << Hex("ffaa00040f03000000bf") << 4 << QStringList{"homeSignal"} << QList<qint64>{3};
}

// Each download lands in its motor's parameters and in no other motor's, and
// the reply echoes the frame.
void TestControllerModel::download() {
    QFETCH(QByteArray, frame);
    QFETCH(int, motor);
    QFETCH(QStringList, fields);
    QFETCH(QList<qint64>, values);

    ControllerModel model;
    QCOMPARE(model.handle(frame).toHex(), frame.toHex());
    // `fields` and `values` go in pairs by index, so a row needs as many of one as of the other.
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(Field(model.motor(motor).params, fields[i]), values[i]);
    for (int other = 1; other <= ControllerModel::MotorCount; ++other) {
        if (other != motor)
            QVERIFY(model.motor(other).params == MotorParams{});
    }
}

// The ten-byte rows carry correct checksums, so their silence comes from the target or the command
// and not from a damaged frame.
void TestControllerModel::silentFor_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("stop mode for motor 7") << Hex("ffaa00070e02000000c0");
    QTest::newRow("unknown command 07") << Hex("ffaa00010700000000b1");
    // Target 09 stands for all motors and is accepted for run and stop, but not for this setting.
    QTest::newRow("step config for all motors") << Hex("ffaa0009010800b4006f");
    QTest::newRow("save with command 01") << Hex("ffaa00bc010000000066");
    QTest::newRow("input status with command 01") << Hex("ffaa00a501000000004f");
    QTest::newRow("run for the input/output target") << Hex("ffaa00000900000000b2");
    // The run frame for motor 1 without its checksum byte.
    QTest::newRow("nine bytes") << Hex("ffaa00010900000000");
}

void TestControllerModel::silentFor() {
    QFETCH(QByteArray, frame);
    ControllerModel model;
    QCOMPARE(model.handle(frame), QByteArray());
    // A frame that gets no answer must not start a motor either.
    QVERIFY(!model.anyMoving());
}

void TestControllerModel::readInput_data() {
    QTest::addColumn<QList<int>>("active");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("input 13 inactive")
        << QList<int>{} << Hex("ffaa00000b0d000000c1") << Hex("ffaa00000b0d000000c1");
    QTest::newRow("input 13 active")
        << QList<int>{13} << Hex("ffaa00000b0d000000c1") << Hex("ffaa00000b0d010000c2");
    // Active neighbours on both sides would show up a state taken from the wrong input; the next
    // row checks the opposite case.
    QTest::newRow("input 5 active, others too")
        << QList<int>{4, 5, 6} << Hex("ffaa00000b05000000b9") << Hex("ffaa00000b05010000ba");
    QTest::newRow("input 5 inactive, neighbours active")
        << QList<int>{4, 6} << Hex("ffaa00000b05000000b9") << Hex("ffaa00000b05000000b9");
    // A number past the last input is answered with state 00, even while input 13 is active.
    QTest::newRow("no input 14") << QList<int>{13} << Hex("ffaa00000b0e000000c2")
                                 << Hex("ffaa00000b0e000000c2");
}

void TestControllerModel::readInput() {
    QFETCH(QList<int>, active);
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, reply);

    ControllerModel model;
    for (int n : active)
        model.setInput(n, true);
    QCOMPARE(model.handle(frame).toHex(), reply.toHex());
}

void TestControllerModel::statusReply_data() {
    QTest::addColumn<QList<int>>("inputs");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("reply");

    // The higher inputs come first: 1f has bits 0 to 4 set for inputs 9 to 13, and 01 has bit 0
    // set for input 1.
    QTest::newRow("inputs 1 and 9 to 13")
        << QList<int>{1, 9, 10, 11, 12, 13} << QStringList{} << Hex("ffaa00a500000000004e")
        << Hex("ffaa00a5001f0100006e");
    // Same order as for the inputs: 09 is bits 0 and 3, outputs 9 and 12; 81 is bits 0 and 7,
    // outputs 1 and 8.
    QTest::newRow("outputs 1, 8, 9 and 12")
        << QList<int>{}
        << QStringList{"ffaa00000c01010000b7", "ffaa00000c08010000be", "ffaa00000c09010000bf",
                       "ffaa00000c0c010000c2"}
        << Hex("ffaa00b500000000005e") << Hex("ffaa00b50009810000e8");
    QTest::newRow("all motors at rest")
        << QList<int>{} << QStringList{} << Hex("ffaa00c500000000006e")
        << Hex("ffaa00c51111110000a1");
    // Two motors share a byte, the lower number in the high digit, and 0 means moving. With motors
    // 1 and 4 at rest that gives 10 for motors 1 and 2, 01 for 3 and 4, and 00 for 5 and 6.
    QTest::newRow("motors 2, 3, 5, 6 running")
        << QList<int>{}
        << Distance1600AllMotors + QStringList{"ffaa00020900000000b4", "ffaa00030900000000b5",
                                               "ffaa00050900000000b7", "ffaa00060900000000b8"}
        << Hex("ffaa00c500000000006e") << Hex("ffaa00c510010000007f");
    // Homing counts as moving, so motor 1's digit is 0 and the first byte becomes 01.
    QTest::newRow("motor 1 homing") << QList<int>{} << QStringList{"ffaa00010f03000000bc"}
                                    << Hex("ffaa00c500000000006e") << Hex("ffaa00c5011111000091");
}

void TestControllerModel::statusReply() {
    QFETCH(QList<int>, inputs);
    QFETCH(QStringList, frames);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, reply);

    ControllerModel model;
    for (int n : inputs)
        model.setInput(n, true);
    // Inputs are set from outside through setInput(), while outputs and motor states are reached
    // by frames, as on the line.
    Load(model, frames);
    QCOMPARE(model.handle(query).toHex(), reply.toHex());
}

// `pieces` is the number of equal steps into which `ms` is cut; the position must not depend on
// it.
void TestControllerModel::run_data() {
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("running");

    QTest::newRow("half way after one second")
        << Motor1At1600PerSecond << 1000 << 1 << qint64(1600) << true;
    // Each 1 ms step is worth 1.6 pulses. Dropping the fraction every time would end at 1000
    // instead of 1600.
    QTest::newRow("fractions of a pulse carried over 1 ms steps")
        << Motor1At1600PerSecond << 1000 << 1000 << qint64(1600) << true;
    // 2.5 seconds at this rate would be 4000 pulses; the motor has to stop at 3200 and go idle.
    QTest::newRow("stops at the distance")
        << Motor1At1600PerSecond << 2500 << 1 << qint64(3200) << false;
    QTest::newRow("reverse runs below zero")
        << Motor1At1600PerSecond + QStringList{"ffaa00010401320000e1"} << 2500 << 1 << qint64(-3200)
        << false;
    // The added frame overwrites the 1600 loaded before it with 0, and the motor still moves as if
    // 1600 were set.
    QTest::newRow("no pulses per revolution: 1600 taken")
        << Motor1At1600PerSecond + QStringList{"ffaa00010200000000ac"} << 1000 << 1 << qint64(1600)
        << true;
    // Loads a distance but no speed: the motor counts as running and stays at 0, since it never
    // gets to its distance.
    QTest::newRow("speed 0 runs without moving")
        << QStringList{"ffaa000103800c000039"} << 5000 << 1 << qint64(0) << true;
    QTest::newRow("distance 0 does not start") << QStringList{} << 1000 << 1 << qint64(0) << false;
}

void TestControllerModel::run() {
    QFETCH(QStringList, frames);
    QFETCH(int, ms);
    QFETCH(int, pieces);
    QFETCH(qint64, position);
    QFETCH(bool, running);

    ControllerModel model;
    Load(model, frames);
    // The echo is expected even in the row where distance 0 keeps the motor from starting.
    QCOMPARE(model.handle(Hex(Run1)).toHex(), QByteArray(Run1));
    // The division is whole-numbered, so `ms` has to be a multiple of `pieces`, as with 1000 /
    // 1000 = 1.
    for (int i = 0; i < pieces; ++i)
        model.advance(ms / pieces);
    QCOMPARE(model.motor(1).position, position);
    QCOMPARE(model.motor(1).state == MotorState::Running, running);
    QVERIFY(model.motor(2).state == MotorState::Idle);
}

void TestControllerModel::stopHaltsAndRunStartsAfresh() {
    ControllerModel model;
    Load(model, Motor1At1600PerSecond);
    model.handle(Hex(Run1));
    model.advance(500);
    QCOMPARE(model.handle(Hex(Stop1)).toHex(), QByteArray(Stop1));
    // Half a second brought the motor to 800; this further second shows that it no longer moves
    // after the stop.
    model.advance(1000);
    QCOMPARE(model.motor(1).position, qint64(800));
    QVERIFY(model.motor(1).state == MotorState::Idle);

    // The next run goes the whole distance again from where the motor stands.
    model.handle(Hex(Run1));
    // Long enough for 8000 pulses, so the end position is set by the distance and not by the time.
    model.advance(5000);
    QCOMPARE(model.motor(1).position, qint64(800 + 3200));
}

// In a run frame for all motors the choice follows the command and the feedback comes next: 09 03
// 01 is run, choice 3, feedback 1. The expected motors are listed in full, because choice 3 leaves
// out motor 5 and choice 5 leaves out motor 3.
void TestControllerModel::runAllAndStopAll_data() {
    QTest::addColumn<QByteArray>("runAll");
    QTest::addColumn<QList<int>>("running");
    QTest::addColumn<int>("feedback");

    QTest::newRow("choice 3 leaves motor 5")
        << Hex("ffaa00090903010000bf") << QList<int>{1, 2, 3, 4, 6} << 1;
    QTest::newRow("choice 5 leaves motor 3")
        << Hex("ffaa00090905000000c0") << QList<int>{1, 2, 4, 5, 6} << 0;
    QTest::newRow("choice 0 runs all six")
        << Hex("ffaa00090900000000bb") << QList<int>{1, 2, 3, 4, 5, 6} << 0;
}

void TestControllerModel::runAllAndStopAll() {
    QFETCH(QByteArray, runAll);
    QFETCH(QList<int>, running);
    QFETCH(int, feedback);

    ControllerModel model;
    // No speed is loaded, so the motors that start keep running in place until they are stopped.
    Load(model, Distance1600AllMotors);
    QCOMPARE(model.handle(runAll).toHex(), runAll.toHex());
    QCOMPARE(model.allFeedback(), feedback);
    for (int n = 1; n <= ControllerModel::MotorCount; ++n)
        QCOMPARE(model.motor(n).state == MotorState::Running, running.contains(n));

    // In the stop frame the feedback comes straight after the command, with no choice before it:
    // 06 02 leaves allFeedback() at 2.
    const QByteArray stopAll = Hex("ffaa00090602000000ba");
    QCOMPARE(model.handle(stopAll).toHex(), stopAll.toHex());
    QVERIFY(!model.anyMoving());
    QCOMPARE(model.allFeedback(), 2);
}

void TestControllerModel::homingReturnsToZero() {
    ControllerModel model;
    Load(model, Motor1At1600PerSecond);
    model.handle(Hex(Run1));
    model.advance(1000); // at 1600
    model.handle(Hex(Stop1));
    // The stop keeps the motor at 1600, so homing has a way to go. In the first frame 00 is the
    // direction and 3c 00 the speed, 60.
    Load(model, {"ffaa00010a003c0000f0", "ffaa00010f03000000bc"}); // 60 RPM, signal 3
    QVERIFY(model.motor(1).state == MotorState::Homing);
    QCOMPARE(model.motor(1).params.homeSignal, 3);

    // At 60 RPM homing covers 800 pulses in half a second, from 1600 down to 800.
    model.advance(500);
    QCOMPARE(model.motor(1).position, qint64(800));
    QVERIFY(model.motor(1).state == MotorState::Homing);
    // Time enough for 1600 pulses with 800 to go: the motor must stop at 0 and not run on to -800.
    model.advance(1000);
    QCOMPARE(model.motor(1).position, qint64(0));
    QVERIFY(model.motor(1).state == MotorState::Idle);
}

void TestControllerModel::outputs_data() {
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QList<int>>("on");

    QTest::newRow("output 12 on") << QStringList{"ffaa00000c0c010000c2"} << QList<int>{12};
    QTest::newRow("output 3 on, then off")
        << QStringList{"ffaa00000c03010000b9", "ffaa00000c0c010000c2", "ffaa00000c03000000b8"}
        << QList<int>{12};
    // A number past the last output is echoed like the others but switches nothing on.
    QTest::newRow("no output 13") << QStringList{"ffaa00000c0d010000c3"} << QList<int>{};
    // 00 is off and 01 is on; with any other state, here 02, output 3 stays as it was.
    QTest::newRow("state 2 changes nothing")
        << QStringList{"ffaa00000c03010000b9", "ffaa00000c03020000ba"} << QList<int>{3};
}

void TestControllerModel::outputs() {
    QFETCH(QStringList, frames);
    QFETCH(QList<int>, on);

    ControllerModel model;
    for (const QString& f : frames) {
        const QByteArray frame = QByteArray::fromHex(f.toLatin1());
        QCOMPARE(model.handle(frame).toHex(), frame.toHex());
    }
    // Goes through the outputs one by one, so one switched by mistake fails the test as well.
    for (int n = 1; n <= ControllerModel::OutputCount; ++n)
        QCOMPARE(model.output(n), on.contains(n));
}

void TestControllerModel::saveCopiesParameters() {
    ControllerModel model;
    Load(model, {"ffaa0001010800b40067"}); // 8 microsteps, 1.80
    const QByteArray save = Hex("ffaa00bc000000000065");
    QCOMPARE(model.handle(save).toHex(), save.toHex());
    // Changed after the save, so the checks below can tell the two sets apart: the working value
    // becomes 16 (10 hex) and the saved one must stay at 8.
    Load(model, {"ffaa0001011000b4006f"}); // 16 microsteps
    QCOMPARE(model.motor(1).params.microsteps, 16);
    QCOMPARE(model.savedParams(1).microsteps, 8);
    QCOMPARE(model.savedParams(1).stepAngleX100, 180);
    QCOMPARE(model.saveCount(), 1);
}

// No application object is made: the model is called directly and these tests wait for no events.
QTEST_APPLESS_MAIN(TestControllerModel)
#include "tst_controllermodel.moc"

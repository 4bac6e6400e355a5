// The parameter-set file: what it accepts, what it refuses and how the refusal
// reads; its template; and the frames a parameter set downloads, in the
// console's order, compared with the frames the panel sends.

#include "brokenfiles.h"
#include "consolefields.h"
#include "ctlwords.h"
#include "download.h"
#include "failure.h"
#include "fieldwords.h"
#include "motorparameters.h"
#include "numbers.h"
#include "paramfile.h"
#include "valuewords.h"

#include <QTemporaryDir>
#include <QTest>

// Pushes parameter-set text through ParameterFile::Parse and checks either the Failure it throws,
// put into words by CtlText, or the ParameterSet it returns. The template is one more input: it is
// parsed, searched line by line and turned by DownloadPlan into frames, which are compared with
// bytes assembled here. Field ranges and captions are held against the console's own tables. Qt
// Test runs each _data slot before the slot it is named after, once for all rows. The two
// declarations let those rows carry a ParameterSet and a Field pointer.
Q_DECLARE_METATYPE(ParameterSet)
Q_DECLARE_METATYPE(const MotorParameters::Field*)

namespace MP = MotorParameters;

namespace {

// fromHex skips characters that are not hex digits, so the literals below may be spaced for
// reading.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Returns the refusal in words, or an empty string if the text was accepted; the parsed set is
// dropped. Only Failure is caught, so another exception type would escape to the test. The file
// name given here reappears in the message that refusesBrokenFiles expects.
QString RefusalOf(const QByteArray& text) {
    try {
        ParameterFile::Parse(text, QStringLiteral("set.toml"));
    } catch (const Failure& failure) {
        return CtlText(failure);
    }
    return {};
}

// A set with fixed common values and, for each motor named, direction 0 and distance 1600; the
// other motors stay unset. Motors count from 1 and slots from 0, so OnlyMotors({5, 2}) fills slots
// 4 and 1, and the order of the arguments leaves no trace.
ParameterSet OnlyMotors(std::initializer_list<int> motors) {
    ParameterSet set;
    set.stepAngle = 1.8;
    set.microsteps = 8;
    set.speed = 100;
    set.acceleration = 50;
    for (int m : motors)
        set.motors.at(std::size_t(m) - 1) = MotorSetting{0, 1600};
    return set;
}

} // namespace

class TestParamFile : public QObject {
    Q_OBJECT
private slots:
    void refusesBrokenFiles_data();
    void refusesBrokenFiles();
    void refusesALargeFileUnread();
    void accepts_data();
    void accepts();
    void templateHoldsTheConsoleInitialValues();
    void templateSaysRangeAndUnitOfEveryField();
    void fieldsAreTheConsoles_data();
    void fieldsAreTheConsoles();
    void motorCaptionsAreTheConsoles();
    void templateDownloadsThePanelsThreeChains();
    void downloadServesOnlyTheMotorsNamed();
};

void TestParamFile::refusesBrokenFiles_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("mentions");
    for (const BrokenFile& file : BrokenFiles())
        QTest::newRow(file.name) << file.text << file.line << file.mentions;
}

void TestParamFile::refusesBrokenFiles() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QStringList, mentions);
    const QString message = RefusalOf(text);
    QVERIFY2(!message.isEmpty(), "the file was accepted");
    QVERIFY2(message.startsWith(QStringLiteral("参数文件 set.toml 第 %1 行：").arg(line)),
             qPrintable(message));
    for (const QString& part : mentions)
        QVERIFY2(message.contains(part), qPrintable(message + QStringLiteral(" / ") + part));
    // Whatever the mistake in the file, the refusal must also tell the user that no frame was
    // sent.
    QVERIFY2(message.contains(QStringLiteral("未发送任何帧")), qPrintable(message));
}

// A 10 MB file is refused by its size, before it is read.
void TestParamFile::refusesALargeFileUnread() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.toml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Sets the length without writing any content: 10 × 1024 × 1024 = 10485760, the byte count the
    // message must name below.
    QVERIFY(file.resize(10 * 1024 * 1024));
    file.close();
    try {
        ParameterFile::Load(path);
        // Reached only if Load returns normally; without it a missing refusal would pass
        // unnoticed.
        QFAIL("a 10 MB file was accepted");
    } catch (const Failure& failure) {
        QVERIFY2(CtlText(failure).contains(QStringLiteral("10485760 字节")),
                 qPrintable(CtlText(failure)));
        QVERIFY(CtlText(failure).contains(QStringLiteral("未读取")));
    }
}

void TestParamFile::accepts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<ParameterSet>("expected");

    // Starts with no motor at all, so slot 2, motor 3, is the only one filled. 16777215 is
    // 0xFFFFFF, the most that three bytes hold.
    ParameterSet motor3 = OnlyMotors({});
    motor3.motors[2] = MotorSetting{1, 16777215};
    QTest::newRow("one motor, the largest distance")
        << WithMotor3("distance = 16777215").replace("direction = 0", "direction = 1") << motor3;

    ParameterSet whole = OnlyMotors({3});
    QTest::newRow("a whole number written with a point")
        << WithMotor3("distance = 1600.0") << whole;

    // One row for several liberties of notation: CRLF line ends, comments after values and
    // headers, and the digit separator in 1_600, which must read as 1600. The leading bytes EF BB
    // BF are the UTF-8 byte-order mark.
    QTest::newRow("comments, blank lines, CRLF and a byte-order mark")
        << QByteArray("\xEF\xBB\xBF# 调试台 3 号机\r\nformat = 1 # 版本\r\n\r\n[common]\r\n"
                      "step_angle = 1.8\r\nmicrosteps = 8\r\nspeed = 100\r\nacceleration = 50\r\n"
                      "[motor.3]  # 第三轴\r\ndirection = 0\r\ndistance = 1_600\r\n")
        << whole;

    ParameterSet edges = OnlyMotors({6});
    edges.stepAngle = 2.55;
    edges.microsteps = 32767;
    edges.speed = 0;
    edges.acceleration = 0;
    edges.motors[5] = MotorSetting{0, 0};
    // [about] is for people: its strings come back as written, whatever their
    // characters, and nothing else changes.
    ParameterSet about = OnlyMotors({3});
    about.name = QString::fromUtf8("台架 3 ~ 第二轴");
    about.notes = QString::fromUtf8("换电机后~重测\n“引号” \u4E2D 😀\n");
    // mid(11) cuts the eleven bytes of "format = 1\n" from the front, as this text already begins
    // with that line.
    QTest::newRow("[about] with characters outside ASCII")
        << QByteArray("format = 1\n[about]\nname = \"台架 3 ~ 第二轴\"  # 注释 ~\n"
                      "notes = \"\"\"\n换电机后~重测\n“引号” \\u4E2D 😀\n\"\"\"\n") +
               WithMotor3("distance = 1600").mid(11)
        << about;
    ParameterSet literal = OnlyMotors({3});
    literal.name = QString::fromUtf8("台架 \"B\" ~");
    // Single quotes make a TOML literal string, so the double quotes inside need no escape. The
    // section stands last here and first in the row above; both places must work.
    QTest::newRow("[about] with a literal string, after the motors")
        << WithMotor3("distance = 1600") + QByteArray("[about]\nname = '台架 \"B\" ~'\n")
        << literal;

    // The motor section comes before [common] and the keys run in reverse, so the row also shows
    // that order does not matter.
    QTest::newRow("the ends of the ranges")
        << QByteArray("format = 1\n[motor.6]\ndistance = 0\ndirection = 0\n[common]\n"
                      "acceleration = 0\nspeed = 0\nmicrosteps = 32767\nstep_angle = 2.55\n")
        << edges;
}

void TestParamFile::accepts() {
    QFETCH(QByteArray, text);
    QFETCH(ParameterSet, expected);
    ParameterSet set;
    try {
        set = ParameterFile::Parse(text, QStringLiteral("set.toml"));
    } catch (const Failure& failure) {
        // Fails with the refusal's own words, so the log says why a text that should be accepted
        // was not.
        QFAIL(qPrintable(CtlText(failure)));
    }
    QCOMPARE(set.stepAngle, expected.stepAngle);
    QCOMPARE(set.microsteps, expected.microsteps);
    QCOMPARE(set.speed, expected.speed);
    QCOMPARE(set.acceleration, expected.acceleration);
    QCOMPARE(set.name, expected.name);
    QCOMPARE(set.notes, expected.notes);
    for (std::size_t i = 0; i < set.motors.size(); ++i) {
        // Compares presence first. A mismatch ends the test here, so both settings exist when they
        // are dereferenced below.
        QCOMPARE(bool(set.motors[i]), bool(expected.motors[i]));
        if (set.motors[i]) {
            QCOMPARE(set.motors[i]->direction, expected.motors[i]->direction);
            QCOMPARE(set.motors[i]->distance, expected.motors[i]->distance);
        }
    }
}

void TestParamFile::templateHoldsTheConsoleInitialValues() {
    const ParameterSet set = ParameterFile::Parse(ParameterFile::Template(), QStringLiteral("t"));
    // The console's initial texts: 1.8, 8, the slider's 100, 50; "0正向", 1600.
    QCOMPARE(set.stepAngle, 1.8);
    QCOMPARE(set.microsteps, 8);
    QCOMPARE(set.speed, 100);
    QCOMPARE(set.acceleration, 50);
    for (const auto& motor : set.motors) {
        // All six motors must be present in the template, and this check has to precede the
        // dereferences.
        QVERIFY(motor);
        QCOMPARE(motor->direction, 0);
        QCOMPARE(motor->distance, 1600);
    }
}

void TestParamFile::templateSaysRangeAndUnitOfEveryField() {
    const QStringList lines = QString::fromUtf8(ParameterFile::Template()).split(QLatin1Char('\n'));
    for (const MP::Field* field : {&MP::StepAngle, &MP::Microsteps, &MP::Speed, &MP::Acceleration,
                                   &MP::Direction, &MP::Distance}) {
        const QString key = QString::fromUtf8(field->key) + QStringLiteral(" = ");
        // Finds the first line that starts with the key, such as "distance = "; later repeats of a
        // key under other motors are not looked at.
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&](const QString& l) { return l.startsWith(key); });
        // The second condition matters as much as the first: a key on the very first line would
        // have no line above it to read as its comment.
        QVERIFY2(at != lines.end() && at != lines.begin(), field->key);
        const QString& comment = *(at - 1);
        QVERIFY2(comment.startsWith(QLatin1Char('#')), qPrintable(comment));
        QVERIFY2(comment.contains(MP::Range(*field)), qPrintable(comment));
        QVERIFY2(comment.contains(MP::Caption(*field)), qPrintable(comment));
        QVERIFY2(comment.contains(MP::Unit(*field)), qPrintable(comment));
    }
    QCOMPARE(MP::Range(MP::StepAngle), QStringLiteral("0～2.55"));
    QCOMPARE(MP::Range(MP::Distance), QStringLiteral("0～16777215"));
}

// The fields are the console's own: range and initial text as its field
// table has them (the angle in degrees there in hundredths). Both name their
// caption by the same key, so the captions cannot differ.
void TestParamFile::fieldsAreTheConsoles_data() {
    QTest::addColumn<const MP::Field*>("field");
    QTest::addColumn<int>("console"); // a ConsoleField
    QTest::addColumn<double>("scale");
    // The scale converts the file's unit to the console's before ranges are compared: the upper
    // end 2.55 has to meet 255.
    QTest::newRow("step angle") << &MP::StepAngle << int(ConsoleField::StepAngle) << 100.0;
    QTest::newRow("microsteps") << &MP::Microsteps << int(ConsoleField::Microsteps) << 1.0;
    QTest::newRow("speed") << &MP::Speed << int(ConsoleField::Speed) << 1.0;
    QTest::newRow("acceleration") << &MP::Acceleration << int(ConsoleField::Acceleration) << 1.0;
    QTest::newRow("distance") << &MP::Distance << int(ConsoleField::Distance) << 1.0;
}

void TestParamFile::fieldsAreTheConsoles() {
    QFETCH(const MP::Field*, field);
    QFETCH(int, console);
    QFETCH(double, scale);
    const FieldRow& row = ConsoleFields::Row(ConsoleField(console));
    QCOMPARE(QString::fromUtf8(field->key), ConsoleFields::Key(ConsoleField(console)));
    QCOMPARE(field->low * scale, row.rule.low);
    QCOMPARE(field->high * scale, row.rule.high);
    // The speed field starts empty and takes the slider's value, 100, at load.
    const QString initial = QString::fromUtf8(row.text);
    // The initial value is compared as shown text and without the scale, since the console's text
    // for the angle is 1.8 even though its range is in hundredths.
    QCOMPARE(ShowValue(field->initial), initial.isEmpty() ? QStringLiteral("100") : initial);
}

void TestParamFile::motorCaptionsAreTheConsoles() {
    for (int m = 1; m <= MP::MotorCount; ++m)
        QCOMPARE(MP::MotorCaption(m),
                 QString::fromUtf8(ConsoleFields::MotorRowTable[m - 1].caption));
}

// The console's defaults downloaded: step configuration and pulses per
// revolution to motors 1 to 6 every 80 ms, then direction and distance, then
// speed and acceleration every 50 ms.
void TestParamFile::templateDownloadsThePanelsThreeChains() {
    const QList<PlannedFrame> plan =
        DownloadPlan(ParameterFile::Parse(ParameterFile::Template(), QStringLiteral("t")));
    // Two frames for each of six motors in the first two chains and one in the third: 12 + 12 + 6
    // = 30. Checked first because the indexing below relies on it.
    QCOMPARE(plan.size(), 30);
    QList<QByteArray> expected;
    auto frame = [](int motor, const char* hex8) {
        // Bytes 4 to 8 given; byte 3 the motor; the checksum added here.
        QByteArray f = Hex("FFAA00") + QByteArray(1, char(motor)) + Hex(hex8);
        int sum = 0;
        for (const char c : f)
            sum += quint8(c);
        // The checksum is the low byte of the sum of the nine bytes before it. Motor 1's step
        // configuration adds up to 615, or 0x267, which gives 0x67.
        return f + QByteArray(1, char(sum & 0xFF));
    };
    // Values go low byte first, which the spacing of the literals hides: 08 00 is 8 microsteps, B4
    // 00 is 180 for 1.8 degrees, and 40 06 00 is 1600 pulses.
    for (int m = 1; m <= 6; ++m)
        expected << frame(m, "0108 00B4 00") << frame(m, "0240 0600 00");
    for (int m = 1; m <= 6; ++m)
        expected << frame(m, "0400 3200 00") << frame(m, "0340 0600 00");
    // After the command byte 05 come 32 00 for acceleration 50 and 64 00 for speed 100.
    for (int m = 1; m <= 6; ++m)
        expected << frame(m, "0532 0064 00");
    // Frames 0 to 11 form chain 1 at 80 ms, 12 to 23 chain 2 and 24 to 29 chain 3, both at 50 ms.
    for (int i = 0; i < plan.size(); ++i) {
        QCOMPARE(plan[i].bytes.toHex(' '), expected[i].toHex(' '));
        QCOMPARE(plan[i].periodMs, i < 12 ? 80 : 50);
        QCOMPARE(plan[i].chain, i < 12 ? 1 : i < 24 ? 2 : 3);
    }
    // Motor 1's frames as the panel's own examples give them.
    QCOMPARE(plan[0].bytes, Hex("FFAA0001010800B40067"));
    QCOMPARE(plan[1].bytes, Hex("FFAA00010240060000F2"));
    QCOMPARE(plan[12].bytes, Hex("FFAA00010400320000E0"));
    QCOMPARE(plan[13].bytes, Hex("FFAA00010340060000F3"));
    QCOMPARE(plan[24].bytes, Hex("FFAA0001053200640045"));
}

void TestParamFile::downloadServesOnlyTheMotorsNamed() {
    // Named as 5 then 2, yet the plan must serve motor 2 first in each chain. Each chain finishes
    // for both motors before the next begins, and unset motors get no frame.
    const QList<PlannedFrame> plan = DownloadPlan(OnlyMotors({5, 2}));
    QStringList order;
    for (const PlannedFrame& f : plan)
        order << QStringLiteral("%1:%2").arg(f.motor).arg(f.kind);
    QCOMPARE(order, QStringList({"2:step-config", "2:pulses-per-rev", "5:step-config",
                                 "5:pulses-per-rev", "2:direction", "2:distance", "5:direction",
                                 "5:distance", "2:speed", "5:speed"}));
}

QTEST_GUILESS_MAIN(TestParamFile)
#include "tst_paramfile.moc"

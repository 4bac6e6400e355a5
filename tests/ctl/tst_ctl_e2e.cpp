// stepper-ctl as a bench runs it: the program as a process, the virtual
// controller on the far end of a pseudo-terminal named with --device, replies
// through a direct line, a USB adapter with a 16 ms latency timer or a UART with
// a 14-byte FIFO. The frames the controller receives are compared byte for byte
// with the panel's.

#include "brokenfiles.h"
#include "commandline.h"
#include "controllerengine.h"
#include "controllerframes.h"
#include "ctlwords.h"
#include "download.h"
#include "failure.h"
#include "paramfile.h"
#include "serialline.h"
#include "seriallink.h"
#include "testports.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <mutex>
#include <optional>
#include <unistd.h>

Q_DECLARE_METATYPE(AdapterModel)
Q_DECLARE_METATYPE(ControllerFaults)
Q_DECLARE_METATYPE(QProcessEnvironment)

namespace {

// Milliseconds, the upper bound for a process to start or end and for a frame or log line to
// appear. It is only used up when something fails, so a generous value does not slow a passing
// run.
constexpr int Patience = 20000;

// fromHex skips characters that are not hex digits, so a mistyped digit gives a shorter or shifted
// frame instead of an error.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// A frame from its bytes 3 to 8; the checksum worked out here.
QByteArray Frame(const char* bytes3to8) {
    // Three fixed bytes and the six given make nine, and the checksum is the tenth. The argument
    // must therefore be twelve hex digits.
    QByteArray f = Hex("FFAA00") + Hex(bytes3to8);
    // For "090601000000" the sum is FF + AA + 09 + 06 + 01 = 1B9, and its low byte B9 ends the
    // frame.
    int sum = 0;
    for (const char c : f)
        sum += quint8(c);
    return f + QByteArray(1, char(sum & 0xFF));
}

// What a finished process left behind. A code of -1 means it crashed or was killed, so it can't be
// mistaken for one of the program's own exit codes.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// Every row of a table once per adapter model.
const QList<QPair<const char*, AdapterModel>>& Adapters() {
    // Built once on first use and handed out by reference, so the loops that bind names and models
    // to its elements refer to storage that lasts until the program ends.
    static const QList<QPair<const char*, AdapterModel>> adapters{
        {"direct", AdapterModel::Direct()},
        {"usb16", AdapterModel::Usb(16)},
        {"fifo14", AdapterModel::Fifo(14)}};
    return adapters;
}

// A table of one row per adapter model.
void AdapterRows() {
    // The column name must match the variable in QFETCH(AdapterModel, adapter), since QFETCH looks
    // the value up by that name.
    QTest::addColumn<AdapterModel>("adapter");
    for (const auto& [name, model] : Adapters())
        QTest::newRow(name) << model;
}

// The frames the controller took in, each stamped by the monotonic clock in the
// controller's own thread as it reads it, before its reply leaves.
class StampedFrames {
public:
    explicit StampedFrames(ControllerEngine& engine) {
        m_clock.start();
        m_connection = QObject::connect(
            &engine, &ControllerEngine::frameReceived, &engine,
            [this](const QByteArray& frame) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_frames.append({m_clock.nsecsElapsed(), frame});
            },
            Qt::DirectConnection);
    }
    ~StampedFrames() { QObject::disconnect(m_connection); }
    // The time from frame i - 1 to frame i, in milliseconds.
    double gapMs(int i) const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return double(m_frames.at(i).first - m_frames.at(i - 1).first) / 1e6;
    }
    int size() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_frames.size());
    }

private:
    QElapsedTimer m_clock;
    QMetaObject::Connection m_connection;
    mutable std::mutex m_mutex;
    QList<QPair<qint64, QByteArray>> m_frames;
};

// The environment of a user whose locale is `lang` and whose list of
// languages is `language` (none when empty); LC_ALL and LC_MESSAGES unset, so
// these two alone choose the tool's language.
QProcessEnvironment InLocale(const QString& lang, const QString& language = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), lang);
    if (!language.isEmpty())
        environment.insert(QStringLiteral("LANGUAGE"), language);
    return environment;
}

// The tool's own language: the tests that read its Chinese texts run it so.
QProcessEnvironment InChinese() {
    return InLocale(QStringLiteral("C"));
}

// A user of the English desktop.
QProcessEnvironment InEnglish() {
    return InLocale(QStringLiteral("en_US.UTF-8"), QStringLiteral("en_US:en"));
}

// The environment with the time zone given (POSIX rules, so no zone data is
// needed): "NPT-5:45" is 5 h 45 min ahead of UTC.
QProcessEnvironment InTimeZone(const QString& zone) {
    QProcessEnvironment environment = InChinese();
    environment.insert(QStringLiteral("TZ"), zone);
    return environment;
}

// The first Chinese character of a text (a Han character, CJK or full-width
// punctuation), or an empty string. The full-width tilde of the ranges ("1～6")
// stays in both languages and does not count.
QString FirstChinese(const QString& text) {
    static const QRegularExpression chinese(
        QStringLiteral("[\\p{Han}\\x{3000}-\\x{303F}\\x{FF01}-\\x{FF5D}]"));
    const QRegularExpressionMatch match = chinese.match(text);
    if (!match.hasMatch())
        return {};
    return text.mid(std::max<qsizetype>(0, match.capturedStart() - 20), 40);
}

// The keys of a JSON value, at every depth ("error.step.hex"), array entries
// by their index.
QStringList KeysOf(const QJsonValue& value, const QString& at = {}) {
    QStringList keys;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto i = object.begin(); i != object.end(); ++i)
            keys << at + i.key() << KeysOf(i.value(), at + i.key() + QLatin1Char('.'));
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            keys << KeysOf(array.at(i), at + QString::number(i) + QLatin1Char('.'));
    }
    return keys;
}

// A monitor's timestamp: ISO 8601 with milliseconds and the UTC offset given,
// naming a time within the hour around now (a wrong offset is hours away).
bool IsStampOfNow(const QString& stamp, const QString& offset) {
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d\\d:\\d\\d$"));
    const QDateTime time = QDateTime::fromString(stamp, Qt::ISODateWithMs);
    return iso.match(stamp).hasMatch() && stamp.endsWith(offset) && time.isValid() &&
           std::abs(time.secsTo(QDateTime::currentDateTimeUtc())) < 3600;
}

// A point of a status row as every JSON output gives it.
QJsonObject PointOf(int number, bool on, int bit) {
    return {{QStringLiteral("number"), number},
            {QStringLiteral("on"), on},
            {QStringLiteral("bit"), bit}};
}

} // namespace

class TestCtlE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void downloadSendsThePanelsThreeChains_data();
    void downloadSendsThePanelsThreeChains();
    void dryRunPrintsTheFramesWithoutAPort();
    void aboutIsShownByTheDryRunAndNeverSent();
    void singleCommandsSendThePanelsFrames_data();
    void singleCommandsSendThePanelsFrames();
    void inputsAreScannedOneByOne_data();
    void inputsAreScannedOneByOne();
    void readInputReadsOneInput_data();
    void readInputReadsOneInput();
    void downloadOnlyTheChainsNamed_data();
    void downloadOnlyTheChainsNamed();
    void statusWordsAreDecoded_data();
    void statusWordsAreDecoded();
    void jsonPointsHaveOneShape();
    void brokenFilesSendNothing_data();
    void brokenFilesSendNothing();
    void noAnswerEndsWithCode1_data();
    void noAnswerEndsWithCode1();
    void aHangUpLeavesARecord_data();
    void aHangUpLeavesARecord();
    void aFailureIsOneJsonObjectOfItsKind_data();
    void aFailureIsOneJsonObjectOfItsKind();
    void homingsStartFrameWaitsTheWholePause();
    void aSignalInHomingsPauseDropsTheStartFrame_data();
    void aSignalInHomingsPauseDropsTheStartFrame();
    void chainFramesAreATickApart();
    void thePanelsOpeningAndTheToolsRefuseEachOther();
    void aPortHeldIsRefusedByAnyName();
    void monitorLogsBothDirections_data();
    void monitorLogsBothDirections();
    void monitorLogsATrailingIncompleteFrame_data();
    void monitorLogsATrailingIncompleteFrame();
    void monitorWritesCsvRows();
    void downloadReadsStandardInput();
    void aSignalWhileStandardInputIsReadEndsAtOnce_data();
    void aSignalWhileStandardInputIsReadEndsAtOnce();
    void monitorLogsToStandardOutput();
    void aFailedWriteEndsWithCode6_data();
    void aFailedWriteEndsWithCode6();
    void usage_data();
    void usage();
    void subcommandHelpListsItsOwnOptions();
    void helpSpeaksTheUsersLanguage_data();
    void helpSpeaksTheUsersLanguage();
    void helpColumnsLineUpOnATerminal();
    void failuresSpeakTheUsersLanguage_data();
    void failuresSpeakTheUsersLanguage();
    void framesAreTheSameInEitherLanguage();

private:
    QString device() const { return m_engine->slavePath(); }
    void start(QProcess& process, const QStringList& arguments);
    Result finish(QProcess& process);
    // Standard output goes to `outputFile` when one is named.
    Result run(const QStringList& arguments, const QByteArray& input = {},
               const QString& outputFile = {});
    QString writeFile(const QString& name, const QByteArray& text);

    std::unique_ptr<ControllerEngine> m_engine;
    std::unique_ptr<ControllerFrames> m_received;
    std::unique_ptr<QTemporaryDir> m_dir;
    // The locale the program runs in, unless a test gives it an environment.
    QProcessEnvironment m_speech;
};

void TestCtlE2e::init() {
    m_engine = std::make_unique<ControllerEngine>();
    m_received = std::make_unique<ControllerFrames>(*m_engine);
    QVERIFY2(m_engine->start(), qPrintable(m_engine->errorString()));
    m_dir = std::make_unique<QTemporaryDir>();
    m_speech = InChinese();
}

void TestCtlE2e::cleanup() {
    // The recorder goes first because it refers to the engine. Destroying the temporary folder
    // last removes the files the test wrote.
    m_received.reset();
    m_engine.reset();
    m_dir.reset();
}

void TestCtlE2e::start(QProcess& process, const QStringList& arguments) {
    if (process.processEnvironment().isEmpty())
        process.setProcessEnvironment(m_speech);
    process.setProgram(QStringLiteral(STEPPER_CTL));
    process.setArguments(arguments);
    process.start();
    QVERIFY2(process.waitForStarted(Patience), qPrintable(process.errorString()));
}

Result TestCtlE2e::finish(QProcess& process) {
    // Finished within the patience, or it is stopped and the test fails below.
    if (!process.waitForFinished(Patience))
        process.kill();
    // Collects a process that was just killed, so that its exit status is known below. If it had
    // already ended, this returns at once.
    process.waitForFinished(Patience);
    // The controller's frames are handed to this thread by queued signals.
    QCoreApplication::processEvents();
    // Delivers what is still queued for this thread, so that callers can compare the received
    // frames as soon as finish returns.
    QCoreApplication::sendPostedEvents();
    Result r;
    // exitCode is only meaningful after a normal exit. A program that ran out of patience and was
    // killed gives -1 and fails any comparison with an expected code.
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

Result TestCtlE2e::run(const QStringList& arguments, const QByteArray& input,
                       const QString& outputFile) {
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    // A reply is due within milliseconds; on a loaded machine it may take more
    // than the default second, which would make a test red by chance.
    const bool waits = arguments.contains(QStringLiteral("--device")) &&
                       !arguments.contains(QStringLiteral("--timeout"));
    start(process,
          waits ? arguments + QStringList{QStringLiteral("--timeout"), QStringLiteral("10000")}
                : arguments);
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    return finish(process);
}

// Returns an empty string when the file can't be opened or is written short, which the caller has
// to check. The QFile closes on return, so the text is flushed before the program opens it.
QString TestCtlE2e::writeFile(const QString& name, const QByteArray& text) {
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

void TestCtlE2e::downloadSendsThePanelsThreeChains_data() {
    AdapterRows();
}

// The template downloaded: 30 frames, the console's three chains in order, each
// sent once its predecessor's reply came; the controller holds the values.
void TestCtlE2e::downloadSendsThePanelsThreeChains() {
    QFETCH(AdapterModel, adapter);
    m_engine->setAdapter(adapter);
    const QString file = m_dir->filePath(QStringLiteral("set.toml"));
    // Names no device, so it sends nothing and leaves the received frames empty for the download.
    const Result written = run({QStringLiteral("template"), file});
    QCOMPARE(written.code, 0);

    const Result r = run({QStringLiteral("--device"), device(), QStringLiteral("download"), file});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QStringLiteral("30")), qPrintable(r.out));
    QList<QByteArray> expected;
    // The plan is worked out in this process from the same file, so it follows the template's
    // values.
    for (const PlannedFrame& f : DownloadPlan(ParameterFile::Load(file)))
        expected << f.bytes;
    QCOMPARE(m_received->frames, expected);
    // The first and last frames are also pinned as literal bytes, so an error in the plan can't
    // pass merely because both sides share it. In the first, 00B4 is 180, the step angle of 1.8
    // times 100; in the last, 0064 is the speed of 100.
    QCOMPARE(m_received->frames.first(), Hex("FFAA0001010800B40067"));
    QCOMPARE(m_received->frames.last(), Hex("FFAA000605320064004A"));

    // Taken after the program has ended with code 0, so the values below are those left by the
    // whole download.
    const ControllerModel model = m_engine->snapshot();
    for (int m = 1; m <= 6; ++m) {
        const MotorParams& p = model.motor(m).params;
        QCOMPARE(p.microsteps, 8);
        QCOMPARE(p.stepAngleX100, 180);
        // A step angle of 1.8 degrees gives 360 / 1.8 = 200 steps per turn, and 8 microsteps make
        // that 1600.
        QCOMPARE(p.pulsesPerRev, 1600u);
        QCOMPARE(p.distance, 1600u);
        QCOMPARE(p.directionValue, 50);
        QCOMPARE(p.speedRpm, 100);
        QCOMPARE(p.accel, 50);
    }
}

// A dry run opens no port: the port number names none here, and the frames
// are printed all the same, in text and as JSON.
void TestCtlE2e::dryRunPrintsTheFramesWithoutAPort() {
    const QString file = m_dir->filePath(QStringLiteral("set.toml"));
    QCOMPARE(run({QStringLiteral("template"), file}).code, 0);
    const QList<PlannedFrame> plan = DownloadPlan(ParameterFile::Load(file));

    const Result text = run({QStringLiteral("-p"), QStringLiteral("999"),
                             QStringLiteral("download"), QStringLiteral("--dry-run"), file});
    QVERIFY2(text.code == 0, qPrintable(text.err));
    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList frameLines;
    for (const QString& line : lines)
        if (!line.startsWith(QLatin1Char('#')))
            frameLines << line;
    QCOMPARE(frameLines.size(), plan.size());
    for (int i = 0; i < plan.size(); ++i)
        QVERIFY2(frameLines[i].endsWith(QString::fromLatin1(plan[i].bytes.toHex(' ').toUpper())),
                 qPrintable(frameLines[i]));

    const Result json = run({QStringLiteral("--json"), QStringLiteral("-p"), QStringLiteral("999"),
                             QStringLiteral("download"), QStringLiteral("--dry-run"), file});
    QVERIFY2(json.code == 0, qPrintable(json.err));
    const QJsonArray frames = QJsonDocument::fromJson(json.out.toUtf8())
                                  .object()
                                  .value(QStringLiteral("frames"))
                                  .toArray();
    QCOMPARE(frames.size(), plan.size());
    QCOMPARE(frames.first().toObject().value(QStringLiteral("hex")).toString(),
             QStringLiteral("FF AA 00 01 01 08 00 B4 00 67"));
    QCOMPARE(frames.first().toObject().value(QStringLiteral("period_ms")).toInt(), 80);
    QCOMPARE(frames.last().toObject().value(QStringLiteral("command")).toString(),
             QStringLiteral("speed"));
    QVERIFY(m_received->frames.isEmpty());
}

// The [about] table is for people: the dry run shows it, the download sends
// the same frames as without it.
void TestCtlE2e::aboutIsShownByTheDryRunAndNeverSent() {
    const QByteArray plain = ParameterFile::Template();
    const QString file = writeFile(
        QStringLiteral("about.toml"),
        QByteArray(plain).replace(
            "\n[common]", "\n[about]\nname = \"台架 3\"\nnotes = \"\"\"\n换电机后\n重测\n\"\"\"\n"
                          "[common]"));
    QVERIFY(!file.isEmpty());

    const Result text = run({QStringLiteral("download"), QStringLiteral("--dry-run"), file});
    QVERIFY2(text.code == 0, qPrintable(text.err));
    QVERIFY2(
        text.out.startsWith(QStringLiteral("# 名称：台架 3\n# 说明：换电机后\n#       重测\n")),
        qPrintable(text.out));
    const Result json = run(
        {QStringLiteral("--json"), QStringLiteral("download"), QStringLiteral("--dry-run"), file});
    QVERIFY2(json.code == 0, qPrintable(json.err));
    const QJsonObject about = QJsonDocument::fromJson(json.out.toUtf8())
                                  .object()
                                  .value(QStringLiteral("about"))
                                  .toObject();
    QCOMPARE(about.value(QStringLiteral("name")).toString(), QStringLiteral("台架 3"));
    QCOMPARE(about.value(QStringLiteral("notes")).toString(), QStringLiteral("换电机后\n重测\n"));

    const Result r = run({QStringLiteral("--device"), device(), QStringLiteral("download"), file});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QList<QByteArray> expected;
    for (const PlannedFrame& f : DownloadPlan(ParameterFile::Parse(plain, QStringLiteral("t"))))
        expected << f.bytes;
    QCOMPARE(m_received->frames, expected);
}

void TestCtlE2e::singleCommandsSendThePanelsFrames_data() {
    QTest::addColumn<AdapterModel>("adapter");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<QByteArray>>("frames");
    // Each command line is paired with the complete list of frames it must cause, in order. Some
    // are full literals and others go through Frame. In the homing row 012C is the speed 300, high
    // byte first, followed by the direction 1.
    const QList<QPair<QString, QList<QByteArray>>> cases{
        {"run 1", {Hex("FFAA00010900000000B3")}},
        {"run 6", {Hex("FFAA00060900000000B8")}},
        {"stop 1", {Hex("FFAA00010600000000B0")}},
        {"stop-all", {Hex("FFAA00090600000000B8")}},
        {"stop-all --feedback 1", {Frame("090601000000")}},
        {"run-all --select 3", {Hex("FFAA00090903000000BE")}},
        {"save", {Hex("FFAA00BC000000000065")}},
        // Homing: the set-up frame, the pause, the start frame with the signal.
        {"home 1 --home-direction 1 --home-speed 300 --signal 2",
         {Hex("FFAA00010A012C0100E2"), Frame("010F02000000")}},
        {"home 2", {Frame("020A00000000"), Frame("020F00000000")}},
        // The console's initial fields: motor "1", mode and value "0".
        {"stop-mode", {Frame("010E00000000")}},
        {"stop-mode --motor 3 --mode 1", {Frame("030E01000000")}},
        {"feedback --motor 2 --value 1", {Frame("020D01000000")}},
        {"output 12 1", {Hex("FFAA00000C0C010000C2")}},
        {"output 3 0", {Frame("000C03000000")}},
    };
    // Three adapters times fourteen commands give 42 rows. The command line is split at single
    // spaces, so no argument in the table may contain one.
    for (const auto& [adapterName, model] : Adapters()) {
        for (const auto& [line, frames] : cases)
            QTest::addRow("%s: %s", adapterName, qPrintable(line))
                << model << line.split(QLatin1Char(' ')) << frames;
    }
}

void TestCtlE2e::singleCommandsSendThePanelsFrames() {
    QFETCH(AdapterModel, adapter);
    QFETCH(QStringList, arguments);
    QFETCH(QList<QByteArray>, frames);
    m_engine->setAdapter(adapter);
    const Result r = run(QStringList{QStringLiteral("--device"), device()} + arguments);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // Compares the whole list, so an extra, missing or reordered frame fails, which matters for
    // homing with its two frames.
    QCOMPARE(m_received->frames, frames);
    // Each frame and its reply are printed.
    for (const QByteArray& frame : frames)
        QVERIFY2(r.out.contains(QString::fromLatin1(frame.toHex(' ').toUpper())),
                 qPrintable(r.out));
}

void TestCtlE2e::inputsAreScannedOneByOne_data() {
    AdapterRows();
}

void TestCtlE2e::inputsAreScannedOneByOne() {
    QFETCH(AdapterModel, adapter);
    m_engine->setAdapter(adapter);
    for (int n : {1, 5, 13})
        m_engine->setInput(n, true);
    const Result r = run({QStringLiteral("--device"), device(), QStringLiteral("inputs")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.out.trimmed(), QStringLiteral("1:ON 2:OF 3:OF 4:OF 5:ON 6:OF 7:OF 8:OF 9:OF 10:OF "
                                             "11:OF 12:OF 13:ON"));
    QCOMPARE(m_received->frames.size(), 13);
    for (int k = 1; k <= 13; ++k)
        QCOMPARE(m_received->frames.at(k - 1),
                 Frame(QByteArray("000B")
                           .append(QByteArray::number(k, 16).rightJustified(2, '0'))
                           .append("000000")
                           .constData()));

    const Result json = run(
        {QStringLiteral("--device"), device(), QStringLiteral("--json"), QStringLiteral("inputs")});
    QVERIFY2(json.code == 0, qPrintable(json.err));
    QVERIFY2(json.out.startsWith(
                 QStringLiteral("{\"inputs\":{\"points\":[{\"bit\":1,\"number\":1,\"on\":true},")),
             qPrintable(json.out));
}

void TestCtlE2e::readInputReadsOneInput_data() {
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("shown");
    QTest::newRow("active") << 1 << false << "1:ON";
    QTest::newRow("inactive") << 2 << false << "2:OF";
    QTest::newRow("the last, active") << 13 << false << "13:ON";
    QTest::newRow("JSON") << 13 << true << "{\"input\":{\"bit\":1,\"number\":13,\"on\":true}}";
}

// One read frame for the input named, its state shown as the I/O test screen
// shows it.
void TestCtlE2e::readInputReadsOneInput() {
    QFETCH(int, input);
    QFETCH(bool, json);
    QFETCH(QString, shown);
    for (int n : {1, 13})
        m_engine->setInput(n, true);
    QStringList arguments{QStringLiteral("--device"), device(), QStringLiteral("read-input"),
                          QString::number(input)};
    if (json)
        arguments << QStringLiteral("--json");
    const Result r = run(arguments);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.out.trimmed(), shown);
    QCOMPARE(
        m_received->frames,
        QList<QByteArray>{Frame(QByteArray("000B")
                                    .append(QByteArray::number(input, 16).rightJustified(2, '0'))
                                    .append("000000")
                                    .constData())});
}

void TestCtlE2e::downloadOnlyTheChainsNamed_data() {
    QTest::addColumn<QString>("only");
    QTest::addColumn<QList<int>>("chains");
    QTest::newRow("speed") << "speed" << QList<int>{3};
    QTest::newRow("step") << "step" << QList<int>{1};
    // The console's order, whatever the order named.
    QTest::newRow("speed,direction") << "speed,direction" << QList<int>{2, 3};
}

// --only sends the chains named and no frame of the others; the controller's
// other values stay as they were.
void TestCtlE2e::downloadOnlyTheChainsNamed() {
    QFETCH(QString, only);
    QFETCH(QList<int>, chains);
    const QString file = m_dir->filePath(QStringLiteral("set.toml"));
    QCOMPARE(run({QStringLiteral("template"), file}).code, 0);
    QList<QByteArray> expected;
    for (const PlannedFrame& f : DownloadPlan(ParameterFile::Load(file)))
        if (chains.contains(f.chain))
            expected << f.bytes;
    const MotorParams before = m_engine->snapshot().motor(1).params;

    const Result r = run({QStringLiteral("--device"), device(), QStringLiteral("download"), file,
                          QStringLiteral("--only"), only});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(m_received->frames, expected);
    const MotorParams after = m_engine->snapshot().motor(1).params;
    QCOMPARE(after.microsteps, chains.contains(1) ? 8 : before.microsteps);
    QCOMPARE(after.speedRpm, chains.contains(3) ? 100 : before.speedRpm);
    QCOMPARE(after.distance, chains.contains(2) ? 1600u : before.distance);
}

void TestCtlE2e::statusWordsAreDecoded_data() {
    AdapterRows();
}

void TestCtlE2e::statusWordsAreDecoded() {
    QFETCH(AdapterModel, adapter);
    m_engine->setAdapter(adapter);
    // Inputs 9 and 13 lie beyond the first eight, as output 10 does below, so a decoder that
    // handled only eight bits would fail.
    for (int n : {1, 9, 13})
        m_engine->setInput(n, true);
    // The output is switched on through the program itself, so the status must report what an
    // earlier process changed.
    QCOMPARE(run({QStringLiteral("--device"), device(), QStringLiteral("output"),
                  QStringLiteral("10"), QStringLiteral("1")})
                 .code,
             0);
    // Drops the frame of the output command, so the comparison below sees only the three status
    // queries.
    m_received->frames.clear();

    const Result r = run({QStringLiteral("--device"), device(), QStringLiteral("status")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(m_received->frames,
             QList<QByteArray>({Hex("FFAA00A500000000004E"), Hex("FFAA00B500000000005E"),
                                Hex("FFAA00C500000000006E")}));
    // The three lines answer the three queries in the order they were sent: inputs, outputs,
    // motors.
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("输入：1:ON 2:OF 3:OF 4:OF 5:OF 6:OF 7:OF 8:OF 9:ON 10:OF "
                                      "11:OF 12:OF 13:ON"));
    QCOMPARE(lines[1], QStringLiteral("输出：1:OF 2:OF 3:OF 4:OF 5:OF 6:OF 7:OF 8:OF 9:OF 10:ON "
                                      "11:OF 12:OF"));
    // Motors at rest: the controller sets their bits, and the status screen
    // shows a set bit as a white lamp.
    QCOMPARE(lines[2], QStringLiteral("电机：1:1（白） 2:1（白） 3:1（白） 4:1（白） 5:1（白） "
                                      "6:1（白）"));
}

// Inputs, outputs and motors as points of one shape wherever the JSON output
// gives them, beside the raw status word: the input scan and the status query
// agree point for point, a single read is the status query's point, an output
// set is the point the status query reads back. "on" is true where the screen
// shows "ON" or the lamp is lit: a motor's lamp is lit (red) for a clear bit.
void TestCtlE2e::jsonPointsHaveOneShape() {
    for (int n : {1, 9, 13})
        m_engine->setInput(n, true);
    auto json = [this](const QStringList& arguments) {
        const Result r =
            run(QStringList{QStringLiteral("--device"), device(), QStringLiteral("--json")} +
                arguments);
        return r.code == 0 ? QJsonDocument::fromJson(r.out.toUtf8()).object() : QJsonObject();
    };
    const QJsonObject output =
        json({QStringLiteral("output"), QStringLiteral("10"), QStringLiteral("1")});
    QCOMPARE(output.value(QStringLiteral("output")).toObject(), PointOf(10, true, 1));
    const QJsonArray frames = output.value(QStringLiteral("frames")).toArray();
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().toObject().value(QStringLiteral("hex")).toString(),
             QStringLiteral("FF AA 00 00 0C 0A 01 00 00 C0"));

    const QJsonObject status = json({QStringLiteral("status")});
    const QJsonObject inputs = status.value(QStringLiteral("inputs")).toObject();
    QCOMPARE(inputs.value(QStringLiteral("word")).toInt(), 0x1101);
    QCOMPARE(inputs.value(QStringLiteral("reply")).toString(),
             QStringLiteral("FF AA 00 A5 00 11 01 00 00 60"));
    const QJsonArray inputPoints = inputs.value(QStringLiteral("points")).toArray();
    QCOMPARE(inputPoints.size(), 13);
    for (int n = 1; n <= 13; ++n) {
        const bool on = n == 1 || n == 9 || n == 13;
        QCOMPARE(inputPoints.at(n - 1).toObject(), PointOf(n, on, int(on)));
    }
    const QJsonObject scan =
        json({QStringLiteral("inputs")}).value(QStringLiteral("inputs")).toObject();
    QCOMPARE(scan.value(QStringLiteral("word")), inputs.value(QStringLiteral("word")));
    QCOMPARE(scan.value(QStringLiteral("points")), inputs.value(QStringLiteral("points")));
    QCOMPARE(
        json({QStringLiteral("read-input"), QStringLiteral("9")}).value(QStringLiteral("input")),
        inputPoints.at(8));

    const QJsonObject outputs = status.value(QStringLiteral("outputs")).toObject();
    QCOMPARE(outputs.value(QStringLiteral("word")).toInt(), 1 << 9);
    const QJsonArray outputPoints = outputs.value(QStringLiteral("points")).toArray();
    QCOMPARE(outputPoints.size(), 12);
    QCOMPARE(outputPoints.at(9), output.value(QStringLiteral("output")));
    QCOMPARE(outputPoints.at(0).toObject(), PointOf(1, false, 0));

    // Motors at rest: their bits set, their lamps white, not lit.
    const QJsonObject motors = status.value(QStringLiteral("motors")).toObject();
    QCOMPARE(motors.value(QStringLiteral("word")).toInt(), 0x111111);
    const QJsonArray motorPoints = motors.value(QStringLiteral("points")).toArray();
    QCOMPARE(motorPoints.size(), 6);
    for (int m = 1; m <= 6; ++m)
        QCOMPARE(motorPoints.at(m - 1).toObject(), PointOf(m, false, 1));
}

void TestCtlE2e::brokenFilesSendNothing_data() {
    // Only the text and the line are taken from each row. The message parts are not compared here.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    for (const BrokenFile& file : BrokenFiles())
        QTest::newRow(file.name) << file.text << file.line;
}

void TestCtlE2e::brokenFilesSendNothing() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    const QString file = writeFile(QStringLiteral("broken.toml"), text);
    QVERIFY(!file.isEmpty());
    const Result r = run({QStringLiteral("--device"), device(), QStringLiteral("download"), file});
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(QStringLiteral("第 %1 行").arg(line)), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    // A frame the program had sent would have reached the controller before it
    // ended; a further command proves the line works.
    QCOMPARE(run({QStringLiteral("--device"), device(), QStringLiteral("save")}).code, 0);
    // The list was not cleared after the download, so a single frame from it would stand before
    // this one and fail the comparison.
    QCOMPARE(m_received->frames, QList<QByteArray>{Hex("FFAA00BC000000000065")});
}

void TestCtlE2e::noAnswerEndsWithCode1_data() {
    QTest::addColumn<ControllerFaults>("faults");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("named");
    // Silence is waited out briefly; a wrong reply comes at once, and the long
    // wait only makes sure that it has come when the refusal is written.
    QTest::addColumn<QString>("timeoutMs");
    // The controller still takes the frame but gives no answer, so the program has to end by its
    // own timeout.
    ControllerFaults silent;
    silent.noReply = true;
    ControllerFaults wrong;
    wrong.wrongMotor = true;
    QTest::newRow("silent: download") << silent << "download"
                                      << "电机 1 的步进配置帧"
                                      << "300";
    QTest::newRow("silent: run") << silent << "run"
                                 << "运行 电机 1"
                                 << "300";
    QTest::newRow("silent: inputs") << silent << "inputs"
                                    << "读输入 1"
                                    << "300";
    QTest::newRow("silent: status") << silent << "status"
                                    << "读输入状态"
                                    << "300";
    QTest::newRow("wrong motor: download") << wrong << "download"
                                           << "收到的应答不对"
                                           << "5000";
}

void TestCtlE2e::noAnswerEndsWithCode1() {
    QFETCH(ControllerFaults, faults);
    QFETCH(QString, command);
    QFETCH(QString, named);
    QFETCH(QString, timeoutMs);
    // Set before the program starts, so the fault already holds for the first frame.
    m_engine->setFaults(faults);
    // The timeout is given explicitly, which keeps run from adding its ten seconds.
    QStringList arguments{QStringLiteral("--device"), device(), QStringLiteral("--timeout"),
                          timeoutMs, command};
    if (command == QLatin1String("download")) {
        arguments << m_dir->filePath(QStringLiteral("set.toml"));
        // The download needs a valid file, or it would end with code 2 before sending anything.
        // Writing the template names no device and so adds no frame to the count below.
        QCOMPARE(run({QStringLiteral("template"), arguments.last()}).code, 0);
    } else if (command == QLatin1String("run")) {
        arguments << QStringLiteral("1");
    }
    const Result r = run(arguments);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(named), qPrintable(r.err));
    // It stopped at the first frame.
    QCOMPARE(m_received->frames.size(), 1);
}

// The one JSON object a failure prints on standard output, or an empty
// object when standard output holds no single line of JSON.
QJsonObject ErrorObject(const QString& out) {
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() != 1)
        return {};
    return QJsonDocument::fromJson(lines.first().toUtf8())
        .object()
        .value(QStringLiteral("error"))
        .toObject();
}

// The message as standard error gives it: its lines after "stepper-ctl："
// ("stepper-ctl: " in English), up to the record's line when there is one.
QString MessageOf(const QString& err, bool withRecord) {
    const QString head = err.startsWith(QStringLiteral("stepper-ctl："))
                             ? QStringLiteral("stepper-ctl：")
                             : QStringLiteral("stepper-ctl: ");
    QString text = err;
    if (withRecord)
        text = text.left(text.lastIndexOf(head));
    return text.mid(int(head.size())).trimmed();
}

void TestCtlE2e::aHangUpLeavesARecord_data() {
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("lostAt"); // the frame left unanswered, the line then lost
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("named");
    QTest::addColumn<int>("planned");
    QTest::addColumn<QList<int>>("motorsDone"); // empty: no download
    // The template's 30 frames: the speed frames come last, one per motor;
    // frame 27 is motor 3's, after motors 1 and 2 have their whole sets.
    for (const bool json : {false, true}) {
        QTest::addRow("download, %s", json ? "JSON" : "text")
            << QStringList{QStringLiteral("download"), QStringLiteral("SET")} << 27 << json
            << "speed" << 3 << "电机 3 的速度与加减频率帧" << 30 << QList<int>{1, 2};
    }
    QTest::newRow("download, the first frame")
        << QStringList{QStringLiteral("download"), QStringLiteral("SET")} << 1 << true
        << "step-config" << 1 << "电机 1 的步进配置帧" << 30 << QList<int>{};
    QTest::newRow("run, text") << QStringList{QStringLiteral("run"), QStringLiteral("2")} << 1
                               << false << "run" << 2 << "运行 电机 2" << 1 << QList<int>{};
}

// The controller takes in a frame and never answers it, and its side of the
// line closes: the program ends with exit status 5 and a record that names the
// frame in hand, its motor, the frames sent of the plan and the motors whose
// sets went out whole, in words on standard error and, with --json, as one
// JSON object on standard output.
void TestCtlE2e::aHangUpLeavesARecord() {
    QFETCH(QStringList, command);
    QFETCH(int, lostAt);
    QFETCH(bool, json);
    QFETCH(QString, frame);
    QFETCH(int, motor);
    QFETCH(QString, named);
    QFETCH(int, planned);
    QFETCH(QList<int>, motorsDone);
    const bool download = command.first() == QLatin1String("download");
    const QString set = m_dir->filePath(QStringLiteral("set.toml"));
    QCOMPARE(run({QStringLiteral("template"), set}).code, 0);
    command.replaceInStrings(QRegularExpression(QStringLiteral("^SET$")), set);
    // The controller falls silent from frame lostAt on, decided in its own
    // thread before it answers that frame.
    std::atomic<int> taken{0};
    const QMetaObject::Connection connection = connect(
        m_engine.get(), &ControllerEngine::frameReceived, m_engine.get(),
        [this, &taken, lostAt](const QByteArray&) {
            if (++taken == lostAt) {
                ControllerFaults silent;
                silent.noReply = true;
                m_engine->setFaults(silent);
            }
        },
        Qt::DirectConnection);
    QProcess process;
    QStringList arguments{QStringLiteral("--device"), device(), QStringLiteral("--timeout"),
                          QStringLiteral("30000")};
    if (json)
        arguments << QStringLiteral("--json");
    start(process, arguments + command);
    QTRY_COMPARE_WITH_TIMEOUT(m_received->frames.size(), lostAt, Patience);
    m_engine->hangUp();
    const Result r = finish(process);
    disconnect(connection);
    QCOMPARE(r.code, 5);
    QCOMPARE(m_received->frames.size(), lostAt);

    // In words: what happened, then where it stopped.
    QVERIFY2(r.err.contains(QStringLiteral("连接已断开")), qPrintable(r.err));
    const QString where = QStringLiteral("停在：%1（").arg(named);
    QVERIFY2(r.err.contains(where), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("已发出 %1 帧（共 %2 帧）").arg(lostAt).arg(planned)),
             qPrintable(r.err));
    if (download) {
        QStringList motors;
        for (const int m : motorsDone)
            motors << QString::number(m);
        const QString done = motors.isEmpty()
                                 ? QStringLiteral("没有一个电机的参数已完整下载")
                                 : QStringLiteral("参数已完整下载的电机：") + motors.join("、");
        QVERIFY2(r.err.contains(done), qPrintable(r.err));
    }
    if (!json) {
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        return;
    }
    const QJsonObject error = ErrorObject(r.out);
    QCOMPARE(error.value(QStringLiteral("kind")).toString(), QStringLiteral("line-lost"));
    QCOMPARE(error.value(QStringLiteral("exit_status")).toInt(), 5);
    QCOMPARE(error.value(QStringLiteral("message")).toString(), MessageOf(r.err, true));
    QVERIFY(!error.value(QStringLiteral("reason")).toString().isEmpty());
    const QJsonObject step = error.value(QStringLiteral("step")).toObject();
    QCOMPARE(step.value(QStringLiteral("command")).toString(), frame);
    QCOMPARE(step.value(QStringLiteral("motor")).toInt(), motor);
    QCOMPARE(step.value(QStringLiteral("sent")).toBool(), true);
    QCOMPARE(step.value(QStringLiteral("hex")).toString(),
             QString::fromLatin1(m_received->frames.last().toHex(' ').toUpper()));
    QCOMPARE(error.value(QStringLiteral("frames_sent")).toInt(), lostAt);
    QCOMPARE(error.value(QStringLiteral("frames_planned")).toInt(), planned);
    QJsonArray done;
    for (const int m : motorsDone)
        done.append(m);
    QCOMPARE(error.value(QStringLiteral("motors_done")),
             download ? QJsonValue(done) : QJsonValue());
}

void TestCtlE2e::aFailureIsOneJsonObjectOfItsKind_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("held"); // "panel": another opening holds the port
    QTest::addColumn<ControllerFaults>("faults");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("kind");
    ControllerFaults none;
    ControllerFaults silent;
    silent.noReply = true;
    ControllerFaults wrong;
    wrong.wrongMotor = true;
    const auto row = [](const char* name, const QStringList& args, const char* held,
                        const ControllerFaults& faults, int code, const char* kind) {
        QTest::newRow(name) << args << QString::fromLatin1(held) << faults << code
                            << QString::fromLatin1(kind);
    };
    row("an unknown subcommand", {"spin"}, "", none, 2, "usage");
    row("an unknown option", {"--speed", "3", "save"}, "", none, 2, "usage");
    row("a motor that is no number", {"--device", "DEV", "run", "1.4"}, "", none, 2, "usage");
    row("an option the subcommand does not take", {"--device", "DEV", "save", "--dry-run"}, "",
        none, 2, "usage");
    row("a missing file", {"download", "--dry-run", "/no/such/set.toml"}, "", none, 2, "file");
    row("a broken file", {"--device", "DEV", "download", "BROKEN"}, "", none, 2, "file");
    row("no such device", {"--device", "/dev/no-such-tty", "save"}, "", none, 3, "port-absent");
    row("no such port number", {"-p", "999", "save"}, "", none, 3, "port-absent");
    row("not a serial port", {"--device", "PLAIN", "save"}, "", none, 3, "port-denied");
    row("held by another opening", {"--device", "DEV", "save"}, "panel", none, 4, "port-busy");
    row("no reply", {"--device", "DEV", "--timeout", "300", "save"}, "", silent, 1, "no-reply");
    row("a reply for another motor", {"--device", "DEV", "--timeout", "5000", "run", "1"}, "",
        wrong, 1, "bad-reply");
}

// Every failure prints one JSON object with --json, of one of the documented
// kinds, whose exit status is the program's; its message is the one on standard
// error. Nothing reaches the controller but the frame a reply was awaited for.
void TestCtlE2e::aFailureIsOneJsonObjectOfItsKind() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, held);
    QFETCH(ControllerFaults, faults);
    QFETCH(int, code);
    QFETCH(QString, kind);
    m_engine->setFaults(faults);
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^DEV$")), device());
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^BROKEN$")),
                               writeFile(QStringLiteral("broken.toml"), "format = 1\n[common]\n"));
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^PLAIN$")),
                               writeFile(QStringLiteral("plain"), "not a tty"));
    std::optional<SerialLink> panel;
    if (held == QLatin1String("panel")) {
        panel.emplace(ProgramPorts(), MakeSerialPortLine());
        panel->setCommPort(1, device());
        panel->setPortOpen(true);
    }
    const Result r = run(QStringList{QStringLiteral("--json")} + arguments);
    QCOMPARE(r.code, code);
    const QJsonObject error = ErrorObject(r.out);
    QVERIFY2(!error.isEmpty(), qPrintable(r.out));
    QCOMPARE(error.value(QStringLiteral("kind")).toString(), kind);
    QCOMPARE(error.value(QStringLiteral("exit_status")).toInt(), code);
    const bool sent = kind == QLatin1String("no-reply") || kind == QLatin1String("bad-reply");
    QCOMPARE(error.value(QStringLiteral("message")).toString(), MessageOf(r.err, sent));
    QCOMPARE(error.value(QStringLiteral("frames_sent")).toInt(), sent ? 1 : 0);
    QCOMPARE(error.value(QStringLiteral("step")).isNull(), !sent);
    QCOMPARE(m_received->frames.size(), sent ? 1 : 0);
}

// A controller that answers at once: the start frame still comes no sooner
// than 100 ms after the set-up frame. The controller stamps the set-up frame
// before it answers, and the pause runs from the answer, so the floor holds as
// the controller sees it.
void TestCtlE2e::homingsStartFrameWaitsTheWholePause() {
    m_engine->setPaced(false);
    const StampedFrames stamped(*m_engine);
    const Result r =
        run({QStringLiteral("--device"), device(), QStringLiteral("home"), QStringLiteral("3")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(m_received->frames, QList<QByteArray>({Frame("030A00000000"), Frame("030F00000000")}));
    QCOMPARE(stamped.size(), 2);
    qInfo("homing: start frame %.3f ms after the set-up frame", stamped.gapMs(1));
    QVERIFY2(stamped.gapMs(1) >= 100.0, qPrintable(QString::number(stamped.gapMs(1))));
}

void TestCtlE2e::aSignalInHomingsPauseDropsTheStartFrame_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    QTest::newRow("SIGINT") << int(SIGINT) << 130 << "收到 SIGINT";
    QTest::newRow("SIGTERM") << int(SIGTERM) << 143 << "收到 SIGTERM";
}

// The set-up frame's reply is held until the test knows the program's pid; the
// signal leaves the controller's thread as soon as the reply has gone out. The
// program is then in the pause (or still taking in the reply), and the start
// frame, due 100 ms after the reply, is not yet sent. It never is.
void TestCtlE2e::aSignalInHomingsPauseDropsTheStartFrame() {
    QFETCH(int, signal);
    QFETCH(int, code);
    QFETCH(QString, says);
    m_engine->setPaced(false);
    ControllerFaults held;
    held.holdReplies = true;
    m_engine->setFaults(held);
    std::atomic<qint64> pid{0};
    const QMetaObject::Connection connection = connect(
        m_engine.get(), &ControllerEngine::replyHandedOn, m_engine.get(),
        [&pid, signal](qint64, qint64) {
            if (const qint64 id = pid.exchange(0))
                ::kill(pid_t(id), signal);
        },
        Qt::DirectConnection);
    QProcess process;
    start(process, {QStringLiteral("--device"), device(), QStringLiteral("--timeout"),
                    QStringLiteral("10000"), QStringLiteral("home"), QStringLiteral("2")});
    QTRY_COMPARE_WITH_TIMEOUT(m_received->frames.size(), 1, Patience);
    pid = process.processId();
    m_engine->setFaults({});
    m_engine->releaseReplies();
    const Result r = finish(process);
    disconnect(connection);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(says) && r.err.contains(QStringLiteral("已发出 1 帧")),
             qPrintable(r.err));
    // A frame the program had sent would have reached the controller before it
    // ended; a further command proves the line works.
    QCOMPARE(run({QStringLiteral("--device"), device(), QStringLiteral("save")}).code, 0);
    QCOMPARE(m_received->frames,
             QList<QByteArray>({Frame("020A00000000"), Hex("FFAA00BC000000000065")}));
}

// A download against a controller that answers at once: each frame waits for
// its chain's next tick, and no tick comes early. The controller stamps a frame
// when its thread reads it; a first frame of a pair read late shortens the gap
// it records by that lateness, which the allowance of half a period covers on a
// loaded machine (the faults this catches left frames 1 to 3 ms apart, at the
// same tick as the reply before).
void TestCtlE2e::chainFramesAreATickApart() {
    m_engine->setPaced(false);
    const QString file = m_dir->filePath(QStringLiteral("set.toml"));
    QCOMPARE(run({QStringLiteral("template"), file}).code, 0);
    const QList<PlannedFrame> plan = DownloadPlan(ParameterFile::Load(file));
    const StampedFrames stamped(*m_engine);
    const Result r = run({QStringLiteral("--device"), device(), QStringLiteral("download"), file});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(stamped.size(), plan.size());
    QMap<int, double> shortest; // by period
    for (int i = 1; i < plan.size(); ++i)
        shortest[plan[i].periodMs] =
            std::min(shortest.value(plan[i].periodMs, 1e9), stamped.gapMs(i));
    for (auto it = shortest.cbegin(); it != shortest.cend(); ++it)
        qInfo("%d ms chain frames: the shortest gap %.3f ms", it.key(), it.value());
    for (int i = 1; i < plan.size(); ++i) {
        const double floorMs = plan[i].periodMs / 2.0;
        QVERIFY2(stamped.gapMs(i) >= floorMs,
                 qPrintable(QStringLiteral("frame %1 (%2, motor %3): %4 ms after the one before")
                                .arg(i)
                                .arg(plan[i].kind)
                                .arg(plan[i].motor)
                                .arg(stamped.gapMs(i))));
    }
}

// QSerialPort opens a device exclusively: whichever of the panel and the tool
// opens it first, the other is refused with a message that says so.
void TestCtlE2e::thePanelsOpeningAndTheToolsRefuseEachOther() {
    {
        SerialLink panel(ProgramPorts(), MakeSerialPortLine());
        panel.setCommPort(1, device());
        panel.setPortOpen(true);
        const Result r = run({QStringLiteral("--device"), device(), QStringLiteral("save")});
        QCOMPARE(r.code, 4);
        QVERIFY2(r.err.contains(QStringLiteral("另一个程序")), qPrintable(r.err));
    }
    QVERIFY(m_received->frames.isEmpty());

    QProcess monitor;
    start(monitor, {QStringLiteral("--device"), device(), QStringLiteral("monitor")});
    monitor.write("save\n");
    QTRY_COMPARE_WITH_TIMEOUT(m_received->frames.size(), 1, Patience);
    SerialLink panel(ProgramPorts(), MakeSerialPortLine());
    panel.setCommPort(1, device());
    try {
        panel.setPortOpen(true);
        QFAIL("the panel opened the port the tool holds");
    } catch (const Failure& failure) {
        QCOMPARE(failure.kind(), Failure::Kind::Port);
        QVERIFY2(CtlText(failure).contains(QStringLiteral("另一个程序")),
                 qPrintable(CtlText(failure)));
    }
    ::kill(pid_t(monitor.processId()), SIGINT);
    QCOMPARE(finish(monitor).code, 130);
}

// A monitor holds the port; a command through a symbolic link to the same
// device (as /dev/serial/by-id names an adapter) is refused, naming the link,
// and nothing reaches the controller.
void TestCtlE2e::aPortHeldIsRefusedByAnyName() {
    const QString link = m_dir->filePath(QStringLiteral("usb-bench-adapter-if00"));
    QVERIFY(QFile::link(device(), link));
    QProcess monitor;
    start(monitor, {QStringLiteral("--device"), device(), QStringLiteral("monitor")});
    // The monitor holds the port once its first command has gone out.
    monitor.write("read-input 1\n");
    QTRY_COMPARE_WITH_TIMEOUT(m_received->frames.size(), 1, Patience);

    const Result r =
        run({QStringLiteral("--device"), link, QStringLiteral("run"), QStringLiteral("1")});
    QCOMPARE(r.code, 4);
    QVERIFY2(r.err.contains(QStringLiteral("另一个程序")) && r.err.contains(link),
             qPrintable(r.err));
    ::kill(pid_t(monitor.processId()), SIGINT);
    QCOMPARE(finish(monitor).code, 130);
    QCOMPARE(m_received->frames, QList<QByteArray>{Frame("000B01000000")});
}

void TestCtlE2e::monitorLogsBothDirections_data() {
    QTest::addColumn<AdapterModel>("adapter");
    QTest::addColumn<bool>("json");
    for (const auto& [name, model] : Adapters()) {
        QTest::addRow("%s, text", name) << model << false;
        QTest::addRow("%s, JSON lines", name) << model << true;
    }
}

// Commands typed into the monitor go out; both they and the replies are logged
// to the file with their time, direction, bytes and meaning; Ctrl+C ends it
// with the file complete and exit status 130.
void TestCtlE2e::monitorLogsBothDirections() {
    QFETCH(AdapterModel, adapter);
    QFETCH(bool, json);
    m_engine->setAdapter(adapter);
    const QString log = m_dir->filePath(QStringLiteral("line.log"));
    QProcess monitor;
    QStringList arguments{QStringLiteral("--device"), device(), QStringLiteral("monitor"),
                          QStringLiteral("--out"), log};
    if (json)
        arguments << QStringLiteral("--json");
    monitor.setProcessEnvironment(InTimeZone(QStringLiteral("NPT-5:45")));
    start(monitor, arguments);
    monitor.write("run 1\nstatus\n");
    auto lines = [&log] {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    QTRY_COMPARE_WITH_TIMEOUT(lines().size(), 8, Patience);
    QCOMPARE(m_received->frames.size(), 4);
    ::kill(pid_t(monitor.processId()), SIGINT);
    const Result r = finish(monitor);
    // Ended by the signal, as the shell counts it, and saying what it logged.
    QCOMPARE(r.code, 130);
    QVERIFY2(r.err.contains(QStringLiteral("记录了 8 帧")), qPrintable(r.err));

    const QStringList logged = lines();
    QCOMPARE(logged.size(), 8);
    QStringList directions;
    QStringList stamps;
    for (const QString& line : logged) {
        if (json) {
            const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
            directions << o.value(QStringLiteral("dir")).toString();
            stamps << o.value(QStringLiteral("time")).toString();
            QVERIFY2(o.value(QStringLiteral("checksum_ok")).toBool(), qPrintable(line));
            // A status reply's points as the status subcommand gives them.
            if (o.value(QStringLiteral("command")) == QLatin1String("input-status") &&
                o.value(QStringLiteral("dir")) == QLatin1String("rx")) {
                const QJsonArray points = o.value(QStringLiteral("status"))
                                              .toObject()
                                              .value(QStringLiteral("points"))
                                              .toArray();
                QCOMPARE(points.size(), 13);
                QCOMPARE(points.first().toObject(), PointOf(1, false, 0));
            }
        } else {
            const QStringList parts = line.split(QLatin1Char(' '));
            stamps << parts.value(0);
            directions << parts.value(1);
            QVERIFY2(line.contains(QStringLiteral("校验正确")), qPrintable(line));
        }
    }
    QCOMPARE(directions.count(QStringLiteral("tx")), 4);
    QCOMPARE(directions.count(QStringLiteral("rx")), 4);
    QVERIFY2(logged.first().contains(QStringLiteral("FF AA 00 01 09 00 00 00 00 B3")),
             qPrintable(logged.first()));
    // Millisecond stamps that never go back; a reply comes after its command.
    for (const QString& stamp : stamps)
        QVERIFY2(IsStampOfNow(stamp, QStringLiteral("+05:45")), qPrintable(stamp));
    for (int i = 1; i < stamps.size(); ++i)
        QVERIFY2(stamps[i - 1] <= stamps[i], qPrintable(stamps[i - 1] + " " + stamps[i]));
    const int reply = int(directions.indexOf(QStringLiteral("rx")));
    QVERIFY(reply > 0);
    QVERIFY2(stamps.first() < stamps[reply], qPrintable(stamps.join(' ')));
}

void TestCtlE2e::monitorLogsATrailingIncompleteFrame_data() {
    QTest::addColumn<bool>("json");
    QTest::newRow("text") << false;
    QTest::newRow("JSON lines") << true;
}

// The controller's reply stops after four bytes (its rest is due long after
// the test): once the line has been quiet, the four are logged as an
// incomplete frame, not held back for bytes that do not come.
void TestCtlE2e::monitorLogsATrailingIncompleteFrame() {
    QFETCH(bool, json);
    ControllerFaults cut;
    cut.splitAt = 4;
    cut.splitGapMs = 60000;
    m_engine->setFaults(cut);
    QProcess monitor;
    QStringList arguments{QStringLiteral("--device"), device(), QStringLiteral("monitor")};
    if (json)
        arguments << QStringLiteral("--json");
    start(monitor, arguments);
    monitor.write("save\n");
    auto lines = [&monitor] {
        return QString::fromUtf8(monitor.peek(1 << 16))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    QTRY_COMPARE_WITH_TIMEOUT(lines().size(), 2, Patience);
    const QString head = lines().at(1);
    ::kill(pid_t(monitor.processId()), SIGINT);
    QCOMPARE(finish(monitor).code, 130);
    if (json) {
        const QJsonObject o = QJsonDocument::fromJson(head.toUtf8()).object();
        QCOMPARE(o.value(QStringLiteral("dir")).toString(), QStringLiteral("rx"));
        QCOMPARE(o.value(QStringLiteral("hex")).toString(), QStringLiteral("FF AA 00 BC"));
        QCOMPARE(o.value(QStringLiteral("frame")).toBool(), false);
        QCOMPARE(o.value(QStringLiteral("incomplete")).toBool(), true);
    } else {
        QVERIFY2(head.contains(QStringLiteral(" rx FF AA 00 BC  不完整的帧")), qPrintable(head));
    }
}

// --csv: a header, then one row a frame with its time, direction, bytes, kind,
// motor and values (a status reply's points as the status screen shows them).
void TestCtlE2e::monitorWritesCsvRows() {
    for (int n : {2, 13})
        m_engine->setInput(n, true);
    const QString log = m_dir->filePath(QStringLiteral("line.csv"));
    QProcess monitor;
    monitor.setProcessEnvironment(InTimeZone(QStringLiteral("UTC0")));
    start(monitor, {QStringLiteral("--device"), device(), QStringLiteral("monitor"),
                    QStringLiteral("--csv"), QStringLiteral("--out"), log});
    monitor.write("run 1\nstatus\n");
    auto rows = [&log] {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return QList<QStringList>();
        QList<QStringList> read;
        for (const QString& line :
             QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            read << line.split(QLatin1Char(','));
        return read;
    };
    QTRY_COMPARE_WITH_TIMEOUT(rows().size(), 9, Patience);
    ::kill(pid_t(monitor.processId()), SIGINT);
    QCOMPARE(finish(monitor).code, 130);

    const QList<QStringList> table = rows();
    QCOMPARE(table.first(), QString("time,direction,bytes,kind,motor,values").split(','));
    for (const QStringList& row : table)
        QCOMPARE(row.size(), 6);
    QVERIFY2(IsStampOfNow(table[1][0], QStringLiteral("+00:00")), qPrintable(table[1][0]));
    QCOMPARE(table[1].mid(1), QString("tx|FF AA 00 01 09 00 00 00 00 B3|run|1|").split('|'));
    // The rows of the replies, found by their direction and kind (the commands
    // may all go out before the first reply comes).
    auto replyOf = [&table](const char* kind) {
        for (const QStringList& row : table)
            if (row[1] == QLatin1String("rx") && row[3] == QLatin1String(kind))
                return row;
        return QStringList();
    };
    QCOMPARE(replyOf("run").mid(2, 3), QString("FF AA 00 01 09 00 00 00 00 B3|run|1").split('|'));
    const QStringList inputs = replyOf("input-status");
    QCOMPARE(inputs.value(5), QStringLiteral("1:OF 2:ON 3:OF 4:OF 5:OF 6:OF 7:OF 8:OF 9:OF 10:OF "
                                             "11:OF 12:OF 13:ON"));
}

// "-" names standard input: the same frames as from the file, read from a pipe.
void TestCtlE2e::downloadReadsStandardInput() {
    const QByteArray text = ParameterFile::Template();
    QList<QByteArray> expected;
    for (const PlannedFrame& f : DownloadPlan(ParameterFile::Parse(text, QStringLiteral("set"))))
        expected << f.bytes;
    const Result r =
        run({QStringLiteral("--device"), device(), QStringLiteral("download"), QStringLiteral("-")},
            text);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(m_received->frames, expected);

    // A broken text on standard input is named as such, and nothing is sent.
    m_received->frames.clear();
    const Result broken =
        run({QStringLiteral("--device"), device(), QStringLiteral("download"), QStringLiteral("-")},
            "format = 1\n[common]\n");
    QCOMPARE(broken.code, 2);
    QVERIFY2(broken.err.contains(QStringLiteral("标准输入")), qPrintable(broken.err));
    QVERIFY(m_received->frames.isEmpty());
}

// Whether the process has its own handler for the signal now (Linux shows the
// signals a process catches in /proc).
bool Catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

void TestCtlE2e::aSignalWhileStandardInputIsReadEndsAtOnce_data() {
    QTest::addColumn<bool>("json");
    QTest::newRow("text") << false;
    QTest::newRow("JSON") << true;
}

// A parameter set read from a pipe whose writer never ends: Ctrl+C ends the
// wait at once with 130, nothing is sent, and with --json the record says so.
void TestCtlE2e::aSignalWhileStandardInputIsReadEndsAtOnce() {
    QFETCH(bool, json);
    QProcess process;
    QStringList arguments{QStringLiteral("--device"), device(), QStringLiteral("download"),
                          QStringLiteral("-")};
    if (json)
        arguments << QStringLiteral("--json");
    start(process, arguments);
    process.write("format = 1\n");
    QTRY_VERIFY_WITH_TIMEOUT(Catches(process.processId(), SIGINT), Patience);
    ::kill(pid_t(process.processId()), SIGINT);
    const Result r = finish(process);
    QCOMPARE(r.code, 130);
    QVERIFY2(r.err.contains(QStringLiteral("收到 SIGINT，已停止，未发送任何帧")),
             qPrintable(r.err));
    QVERIFY(m_received->frames.isEmpty());
    if (!json) {
        QVERIFY(r.out.isEmpty());
        return;
    }
    const QJsonObject error = ErrorObject(r.out);
    QCOMPARE(error.value(QStringLiteral("kind")).toString(), QStringLiteral("interrupted"));
    QCOMPARE(error.value(QStringLiteral("exit_status")).toInt(), 130);
    QCOMPARE(error.value(QStringLiteral("message")).toString(), MessageOf(r.err, false));
    QCOMPARE(error.value(QStringLiteral("frames_sent")).toInt(), 0);
}

// --out - is standard output: the log comes there, and no file named "-".
void TestCtlE2e::monitorLogsToStandardOutput() {
    QProcess monitor;
    monitor.setWorkingDirectory(m_dir->path());
    start(monitor, {QStringLiteral("--device"), device(), QStringLiteral("monitor"),
                    QStringLiteral("--out"), QStringLiteral("-")});
    monitor.write("save\n");
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(monitor.peek(1 << 16)).count(QLatin1Char('\n')), 2,
                              Patience);
    ::kill(pid_t(monitor.processId()), SIGINT);
    const Result r = finish(monitor);
    QCOMPARE(r.code, 130);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].contains(QStringLiteral(" tx FF AA 00 BC 00 00 00 00 00 65")),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].contains(QStringLiteral(" rx ")), qPrintable(lines[1]));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("-"))));
}

void TestCtlE2e::aFailedWriteEndsWithCode6_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("fullOutput");
    QTest::addColumn<QString>("says");
    const QByteArray set = ParameterFile::Template();
    QTest::newRow("template to standard output")
        << QStringList{"template", "-"} << QByteArray() << true << "无法写入标准输出";
    QTest::newRow("template to a file") << QStringList{"template", "--force", "/dev/full"}
                                        << QByteArray() << false << "无法写入文件 /dev/full";
    QTest::newRow("dry run to standard output")
        << QStringList{"download", "--dry-run", "-"} << set << true << "无法写入标准输出";
    QTest::newRow("monitor to standard output")
        << QStringList{"monitor"} << QByteArray("save\n") << true << "无法写入标准输出";
    QTest::newRow("monitor to a file") << QStringList{"monitor", "--out", "/dev/full"}
                                       << QByteArray("save\n") << false << "无法写入文件 /dev/full";
}

// Output that cannot be written (a full disk) ends the program with a message
// and exit status 6: the monitor at its first line, without a signal.
void TestCtlE2e::aFailedWriteEndsWithCode6() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(bool, fullOutput);
    QFETCH(QString, says);
    if (arguments.first() == QLatin1String("monitor"))
        arguments = QStringList{QStringLiteral("--device"), device()} + arguments;
    const Result r = run(arguments, input, fullOutput ? QStringLiteral("/dev/full") : QString());
    QCOMPARE(r.code, 6);
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
}

void TestCtlE2e::usage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    const auto row = [](const char* name, const QStringList& args, int code, const char* says) {
        QTest::newRow(name) << args << code << QString::fromUtf8(says);
    };
    row("--help", {"--help"}, 0, "用法：stepper-ctl");
    row("--version", {"--version"}, 0, "stepper-ctl 2.0");
    row("no subcommand", {}, 2, "缺少子命令");
    row("unknown subcommand", {"spin"}, 2, "未知子命令");
    row("unknown option", {"--speed", "3", "save"}, 2, "未知选项");
    row("no port", {"run", "1"}, 2, "-p N");
    row("motor 7", {"--device", "DEV", "run", "7"}, 2, "“电机号”的值 7 不在允许范围 1～6 内");
    row("home speed out of range", {"--device", "DEV", "home", "1", "--home-speed", "32768"}, 2,
        "“回零速度”的值 32768 不在允许范围 0～32767 内");
    row("output state 2", {"--device", "DEV", "output", "3", "2"}, 2, "输出状态");
    row("no such port", {"-p", "999", "save"}, 3, "端口号 999 不对应任何串口");
    row("no such device", {"--device", "/dev/no-such-tty", "save"}, 3, "不存在");
    row("missing file", {"download", "--dry-run", "/no/such/set.toml"}, 2, "无法读取参数文件");

    // Every number is a plain whole number in ASCII digits, refused before the
    // port (a working one here: DEV) is opened.
    const char* const notDigits = "不是用 ASCII 数字 0～9 写的整数";
    row("motor 1.4", {"--device", "DEV", "run", "1.4"}, 2, notDigits);
    row("motor 1e0", {"--device", "DEV", "stop", "1e0"}, 2, notDigits);
    row("full-width motor", {"--device", "DEV", "run", "１"}, 2, notDigits);
    row("signed motor", {"--device", "DEV", "run", "+1"}, 2, notDigits);
    row("motor with a space", {"--device", "DEV", "run", " 1"}, 2, notDigits);
    row("not a motor number", {"--device", "DEV", "run", "x"}, 2, notDigits);
    row("empty motor", {"--device", "DEV", "run", ""}, 2, notDigits);
    row("output 1.0", {"--device", "DEV", "output", "1.0", "1"}, 2, notDigits);
    row("output state 1.0", {"--device", "DEV", "output", "1", "1.0"}, 2, notDigits);
    row("port 1.0", {"-p", "1.0", "save"}, 2, notDigits);
    row("timeout 1e3", {"--device", "DEV", "--timeout", "1e3", "save"}, 2, notDigits);
    row("home speed 3.5", {"--device", "DEV", "home", "1", "--home-speed", "3.5"}, 2, notDigits);
    row("full-width feedback", {"--device", "DEV", "stop-all", "--feedback", "０"}, 2, notDigits);
    row("negative mode", {"--device", "DEV", "stop-mode", "--mode", "-1"}, 2, notDigits);

    // An option the subcommand does not take is refused, not passed over.
    const char* const notTaken = "不接受选项";
    row("run --motor", {"--device", "DEV", "run", "1", "--motor", "2"}, 2, notTaken);
    row("stop-all --select", {"--device", "DEV", "stop-all", "--select", "3"}, 2, notTaken);
    row("home --feedback", {"--device", "DEV", "home", "1", "--feedback", "1"}, 2, notTaken);
    row("save --dry-run", {"--device", "DEV", "save", "--dry-run"}, 2, notTaken);
    row("status --out", {"--device", "DEV", "status", "--out", "x.log"}, 2, notTaken);
    row("status --csv", {"--device", "DEV", "status", "--csv"}, 2, notTaken);
    row("monitor --csv --json", {"--device", "DEV", "monitor", "--csv", "--json"}, 2, "只能给一个");
    row("template --json", {"--json", "template", "-"}, 2, notTaken);
    row("ports --device", {"--device", "DEV", "ports"}, 2, notTaken);
    row("download --force", {"--device", "DEV", "download", "--force", "-"}, 2, notTaken);
    row("run --only", {"--device", "DEV", "run", "1", "--only", "speed"}, 2, notTaken);
    row("--only a chain there is not", {"--device", "DEV", "download", "-", "--only", "spede"}, 2,
        "不是下载的组");
    row("--only nothing", {"--device", "DEV", "download", "-", "--only", ""}, 2, "不是下载的组");
    row("input 14", {"--device", "DEV", "read-input", "14"}, 2, "不在允许范围 1～13 内");
    row("input 1.0", {"--device", "DEV", "read-input", "1.0"}, 2, notDigits);

    // Each subcommand has its own help, by both ways of asking.
    row("download --help", {"download", "--help"}, 0, "用法：stepper-ctl [选项] download FILE");
    row("help download", {"help", "download"}, 0, "用法：stepper-ctl [选项] download FILE");
    row("help home", {"help", "home"}, 0, "--home-speed V");
    row("-h run", {"-h", "run"}, 0, "用法：stepper-ctl [选项] run M");
    row("help", {"help"}, 0, "子命令：");
    row("help of an unknown subcommand", {"help", "spin"}, 2, "未知子命令");
}

void TestCtlE2e::usage() {
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, says);
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^DEV$")), device());
    const Result r = run(arguments);
    QCOMPARE(r.code, code);
    QVERIFY2((code == 0 ? r.out : r.err).contains(says), qPrintable(r.out + r.err));
    QVERIFY(m_received->frames.isEmpty());
}

// A subcommand's help lists the options it takes and no other.
void TestCtlE2e::subcommandHelpListsItsOwnOptions() {
    for (const CommandLine::Command& command : CommandLine::Commands()) {
        const Result r = run({QStringLiteral("help"), command.name});
        QCOMPARE(r.code, 0);
        for (const CommandLine::Option& option : CommandLine::Options()) {
            const bool listed = r.out.contains(QStringLiteral("--%1").arg(option.name));
            const bool taken =
                command.options.contains(option.name) || option.name == QLatin1String("help");
            QVERIFY2(listed == taken,
                     qPrintable(command.name + QStringLiteral(": --") + option.name));
        }
    }
}

void TestCtlE2e::helpSpeaksTheUsersLanguage_data() {
    QTest::addColumn<QProcessEnvironment>("environment");
    QTest::addColumn<bool>("english");
    QTest::newRow("English desktop") << InEnglish() << true;
    QTest::newRow("English locale, no language list")
        << InLocale(QStringLiteral("en_GB.UTF-8")) << true;
    QTest::newRow("Chinese locale, English first in the list")
        << InLocale(QStringLiteral("zh_CN.UTF-8"), QStringLiteral("en_US:zh_CN")) << true;
    QTest::newRow("English locale, Chinese first in the list")
        << InLocale(QStringLiteral("en_US.UTF-8"), QStringLiteral("zh_CN:en_US")) << false;
    QTest::newRow("zh_CN") << InLocale(QStringLiteral("zh_CN.UTF-8")) << false;
    // The C locale speaks the tool's own language: a language list counts
    // for nothing there.
    QTest::newRow("C") << InLocale(QStringLiteral("C")) << false;
    QTest::newRow("C, English in the list")
        << InLocale(QStringLiteral("C"), QStringLiteral("en_US:en")) << false;
    QTest::newRow("German locale") << InLocale(QStringLiteral("de_DE.UTF-8")) << false;
}

// The program's help and every subcommand's: English from end to end on an
// English desktop, the Chinese of today elsewhere.
void TestCtlE2e::helpSpeaksTheUsersLanguage() {
    QFETCH(QProcessEnvironment, environment);
    QFETCH(bool, english);
    m_speech = environment;
    QList<QStringList> lines{{QStringLiteral("--help")}};
    for (const CommandLine::Command& command : CommandLine::Commands())
        lines << QStringList{QStringLiteral("help"), command.name};
    for (const QStringList& arguments : lines) {
        const Result r = run(arguments);
        QCOMPARE(r.code, 0);
        const QString shown = arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") + r.out;
        if (english) {
            QVERIFY2(r.out.startsWith(QStringLiteral("Usage: stepper-ctl [options] ")),
                     qPrintable(shown));
            QVERIFY2(FirstChinese(r.out).isEmpty(), qPrintable(FirstChinese(r.out)));
        } else {
            QVERIFY2(r.out.startsWith(QStringLiteral("用法：stepper-ctl [选项] ")),
                     qPrintable(shown));
        }
    }
}

// The columns of the help line up on a terminal, where a Chinese character
// takes two columns: every subcommand's summary starts in the same column.
void TestCtlE2e::helpColumnsLineUpOnATerminal() {
    const Result r = run({QStringLiteral("--help")});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    auto columns = [](const QString& text) {
        int width = 0;
        for (const char32_t c : text.toUcs4())
            width += (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF60) ? 2 : 1;
        return width;
    };
    QList<int> starts;
    for (const CommandLine::Command& command : CommandLine::Commands()) {
        const QString summary = CommandLine::Text(command.summary);
        for (const QString& line : lines)
            if (line.startsWith(QStringLiteral("  ") + command.name + QLatin1Char(' ')) &&
                line.endsWith(summary))
                starts << columns(line.chopped(summary.size()));
    }
    QCOMPARE(starts.size(), CommandLine::Commands().size());
    QVERIFY2(std::all_of(starts.begin(), starts.end(), [&](int c) { return c == starts.first(); }),
             qPrintable(r.out));
}

void TestCtlE2e::failuresSpeakTheUsersLanguage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file"); // written to FILE, when there is one
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    const auto row = [](const char* name, const QStringList& arguments, const QByteArray& file,
                        int code, const char* english, const char* chinese) {
        QTest::newRow(name) << arguments << file << code << QString::fromUtf8(english)
                            << QString::fromUtf8(chinese);
    };
    row("unknown subcommand", {"spin"}, {}, 2, "Unknown subcommand “spin”.", "未知子命令“spin”。");
    row("an option without its value", {"run", "1", "--timeout"}, {}, 2,
        "Option --timeout needs a value MS after it.", "选项 --timeout 后缺少值 MS。");
    row("a switch given a value", {"save", "--help=3"}, {}, 2,
        "Option --help is a switch and takes no value (“3”).",
        "选项 --help 是开关，不接受值（“3”）。");
    row("a number not in ASCII digits", {"--device", "DEV", "run", "1.4"}, {}, 2,
        "“motor number”: “1.4” is not a whole number", "“电机号”的值“1.4”不是用 ASCII 数字");
    row("a key defined twice", {"download", "--dry-run", "FILE"}, "format = 1\nformat = 1\n", 2,
        "line 2: TOML syntax error (column", "第 2 行：TOML 语法错误（第");
    row("a table header not closed", {"download", "--dry-run", "FILE"}, "format = 1\n[common\n", 2,
        "“]” is due here, but there is the end of the line", "此处应为“]”，却是行尾");
    row("a missing file", {"download", "--dry-run", "/no/such/set.toml"}, {}, 2,
        "Cannot read the parameter file /no/such/set.toml: the file does not exist.",
        "无法读取参数文件 /no/such/set.toml：文件不存在。");
    row("a full disk", {"template", "--force", "/dev/full"}, {}, 6,
        "Cannot write to file /dev/full. (the system says: no space left on the device)",
        "无法写入文件 /dev/full。（系统信息：设备上没有剩余空间）");
    row("no reply", {"--device", "DEV", "--timeout", "200", "save"}, {}, 1,
        "No reply from the controller within 200 ms to save parameters "
        "(FF AA 00 BC 00 00 00 00 00 65).",
        "参数保存（FF AA 00 BC 00 00 00 00 00 65）发出后 200 ms 内控制器没有应答。");
}

// A failure in English on an English desktop, in Chinese elsewhere: neither
// carries the toml parser's or the system's own English. With --json the
// object has the same keys and kind in both, its message in the language
// spoken.
void TestCtlE2e::failuresSpeakTheUsersLanguage() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(int, code);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    ControllerFaults silent;
    silent.noReply = true;
    m_engine->setFaults(silent);
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^DEV$")), device());
    if (!file.isEmpty())
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")),
                                   writeFile(QStringLiteral("broken.toml"), file));
    QList<QJsonObject> errors;
    const QList<QProcessEnvironment> environments{InEnglish(), InChinese(),
                                                  InLocale(QStringLiteral("zh_CN.UTF-8"))};
    for (const QProcessEnvironment& environment : environments) {
        const bool inEnglish = &environment == &environments.first();
        m_speech = environment;
        const Result r = run(arguments);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(inEnglish ? english : chinese), qPrintable(r.err));
        for (const char* foreign :
             {"Error while parsing", "cannot redefine", "expected", "saw", "No such file",
              "No space left", "Missing value", "Unexpected value"})
            QVERIFY2(!r.err.contains(QLatin1String(foreign)), qPrintable(r.err));
        if (inEnglish)
            QVERIFY2(FirstChinese(r.err).isEmpty(), qPrintable(r.err));
        if (arguments.first() == QLatin1String("template"))
            continue; // it has no JSON output
        const Result json = run(QStringList{QStringLiteral("--json")} + arguments);
        QCOMPARE(json.code, code);
        errors << ErrorObject(json.out);
        QVERIFY2(!errors.last().isEmpty(), qPrintable(json.out));
        QCOMPARE(
            errors.last().value(QStringLiteral("message")).toString(),
            MessageOf(json.err, errors.last().value(QStringLiteral("frames_sent")).toInt() > 0));
    }
    if (errors.isEmpty())
        return;
    QCOMPARE(KeysOf(errors.at(0)), KeysOf(errors.at(1)));
    QCOMPARE(errors.at(0).value(QStringLiteral("kind")),
             errors.at(1).value(QStringLiteral("kind")));
    QVERIFY(FirstChinese(errors.at(0).value(QStringLiteral("message")).toString()).isEmpty());
}

// The language changes the words, never a byte on the line: a download of the
// template each language writes, homing and the commands for all motors send
// the same frames, and their JSON results have the same keys. The replies come
// through a UART's FIFO, in pieces.
void TestCtlE2e::framesAreTheSameInEitherLanguage() {
    m_engine->setAdapter(AdapterModel::Fifo(14));
    QList<QList<QByteArray>> sent;
    QList<QStringList> keys;
    for (const bool inEnglish : {true, false}) {
        m_speech = inEnglish ? InEnglish() : InChinese();
        const QString file =
            m_dir->filePath(inEnglish ? QStringLiteral("en.toml") : QStringLiteral("zh.toml"));
        QCOMPARE(run({QStringLiteral("template"), file}).code, 0);
        m_received->frames.clear();
        QStringList shapes;
        for (const QStringList& arguments :
             {QStringList{QStringLiteral("download"), file},
              QStringList{QStringLiteral("home"), QStringLiteral("2"),
                          QStringLiteral("--home-speed"), QStringLiteral("300")},
              QStringList{QStringLiteral("run-all"), QStringLiteral("--select"),
                          QStringLiteral("3")},
              QStringList{QStringLiteral("stop-all")}}) {
            const Result r =
                run(QStringList{QStringLiteral("--json"), QStringLiteral("--device"), device()} +
                    arguments);
            QVERIFY2(r.code == 0, qPrintable(r.err));
            shapes << KeysOf(QJsonDocument::fromJson(r.out.toUtf8()).object());
        }
        sent << m_received->frames;
        keys << shapes;
    }
    QCOMPARE(sent.at(0).size(), 30 + 2 + 1 + 1);
    QCOMPARE(sent.at(0), sent.at(1));
    QCOMPARE(keys.at(0), keys.at(1));
}

// Creates a QCoreApplication without a GUI, which the processes and queued signals need, so no
// display is required. The moc include below is needed because the Q_OBJECT class is defined in
// this source file.
QTEST_GUILESS_MAIN(TestCtlE2e)
#include "tst_ctl_e2e.moc"

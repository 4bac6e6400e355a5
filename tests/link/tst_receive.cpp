// The receive step every screen runs on the bytes its link hands over, and the receive log.

#include "fakeline.h"
#include "portmap.h"
#include "receive.h"
#include "seriallink.h"
#include "testports.h"

#include <QByteArray>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

enum class ScreenKind { Console, Secondary };

// One screen's serial link, receive log and receive handler. The handler runs
// the receive step and keeps what it hands over.
struct Screen {
    FakeLine* line = new FakeLine;
    SerialLink comm{ProgramPorts(), std::unique_ptr<SerialLine>(line)};
    ReceiveLog log;
    bool resyncDone = false;
    std::vector<std::optional<ReplyBytes>> handed;

    explicit Screen(ScreenKind kind) {
        ConfigurePort(comm);
        comm.setRThreshold(1); // so that short reads raise an event too
        ProgramPorts().bind(42, QStringLiteral("/dev/test-receive"));
        comm.setCommPort(42);
        comm.setPortOpen(true);
        bool* resync = kind == ScreenKind::Secondary ? &resyncDone : nullptr;
        QObject::connect(&comm, &SerialLink::received, [this, resync](const QByteArray& bytes) {
            handed.push_back(ReadAndLog(bytes, log, resync));
        });
    }
    ~Screen() { ProgramPorts().unbind(42); }

    void arrive(const QByteArray& bytes) { receive(comm, *line, bytes); }
};

} // namespace

Q_DECLARE_METATYPE(ScreenKind)

class TestReceive : public QObject {
    Q_OBJECT
private slots:
    void configurePort();
    void firstRead_data();
    void firstRead();
    void resyncOncePerVisit();
    void readWithNothingWaiting();
    void otherEventLeavesLogAlone();
    void clearLog();
    void longRead();
    void logStaysBoundedAndWhole();
};

void TestReceive::configurePort() {
    FakeLine* line = new FakeLine;
    SerialLink comm{ProgramPorts(), std::unique_ptr<SerialLine>(line)};
    ConfigurePort(comm);
    QCOMPARE(comm.settings(), QStringLiteral("9600,N,8,1"));
    QCOMPARE(comm.rThreshold(), 7);
    QVERIFY(!comm.portOpen());
}

// The first read after a screen has loaded: what is logged, what is handed over.
void TestReceive::firstRead_data() {
    QTest::addColumn<ScreenKind>("kind");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QByteArray>("handed"); // empty: nothing is handed over
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("resyncDone");

    QTest::newRow("console reply") << ScreenKind::Console << Hex("ffaa0001 0a0000")
                                   << "FF AA 0 1 A 0 0 " << Hex("ffaa00010a0000") << 6 << 0;
    QTest::newRow("console keeps a leading non-FF byte")
        << ScreenKind::Console << Hex("05ffaa00010a00") << "5 FF AA 0 1 A 0 "
        << Hex("05ffaa00010a00") << 6 << 0;
    QTest::newRow("io test drops leading 05")
        << ScreenKind::Secondary << Hex("05ffaa00000b00000001") << "FF AA 0 0 B 0 0 0 1 "
        << Hex("ffaa00000b0000000101") << 8 << 1;
    QTest::newRow("status seven bytes") << ScreenKind::Secondary << Hex("05ffaa00a50003")
                                        << "FF AA 0 A5 0 3 " << Hex("ffaa00a5000303") << 5 << 1;
    QTest::newRow("secondary starting with FF")
        << ScreenKind::Secondary << Hex("ffaa00000b0001") << "FF AA 0 0 B 0 1 "
        << Hex("ffaa00000b0001") << 6 << 0;
    QTest::newRow("console one byte")
        << ScreenKind::Console << Hex("05") << "5 " << QByteArray() << -1 << 0;
    QTest::newRow("secondary one byte dropped")
        << ScreenKind::Secondary << Hex("05") << "" << QByteArray() << -1 << 1;
    QTest::newRow("secondary one byte FF")
        << ScreenKind::Secondary << Hex("ff") << "FF " << QByteArray() << -1 << 0;
    QTest::newRow("two bytes after the drop leave one")
        << ScreenKind::Secondary << Hex("05ff") << "FF " << QByteArray() << -1 << 1;
}

void TestReceive::firstRead() {
    QFETCH(ScreenKind, kind);
    QFETCH(QByteArray, read);
    QFETCH(QString, log);
    QFETCH(QByteArray, handed);
    QFETCH(int, last);
    QFETCH(int, resyncDone);

    Screen screen(kind);
    screen.arrive(read);
    QCOMPARE(screen.handed.size(), std::size_t(1));
    QCOMPARE(screen.log.text(), log);
    QCOMPARE(screen.resyncDone, bool(resyncDone));
    const std::optional<ReplyBytes>& reply = screen.handed.front();
    QCOMPARE(reply.has_value(), !handed.isEmpty());
    if (reply) {
        QCOMPARE(reply->bytes.toHex(' '), handed.toHex(' '));
        QCOMPARE(reply->last, last);
    }
}

// A secondary screen drops one leading byte per visit; a later read that does not
// start with FF is logged whole and handed over unchanged.
void TestReceive::resyncOncePerVisit() {
    Screen screen(ScreenKind::Secondary);
    screen.arrive(Hex("05ffaa00000b00000001"));
    screen.arrive(Hex("07ffaa00000b0001"));
    QCOMPARE(screen.log.text(), QStringLiteral("FF AA 0 0 B 0 0 0 1 7 FF AA 0 0 B 0 1 "));
    QCOMPARE(screen.handed.size(), std::size_t(2));
    QVERIFY(screen.handed[1]);
    QCOMPARE(screen.handed[1]->bytes.toHex(' '), Hex("07ffaa00000b0001").toHex(' '));
    QCOMPARE(screen.handed[1]->last, 7);
    QVERIFY(screen.resyncDone);
}

// An empty hand-over: no log text, no resync, nothing handed on.
void TestReceive::readWithNothingWaiting() {
    Screen screen(ScreenKind::Secondary);
    screen.arrive(Hex("ffaa00000b0001"));
    const QString before = screen.log.text();
    QSignalSpy changed(&screen.log, &ReceiveLog::changed);

    QVERIFY(!ReadAndLog(QByteArray(), screen.log, &screen.resyncDone));
    QCOMPARE(screen.log.text(), before);
    QVERIFY(!screen.resyncDone);
    QCOMPARE(changed.count(), 0);
}

// Bytes that wait for the rest of their frame are not handed over: nothing is
// logged yet.
void TestReceive::otherEventLeavesLogAlone() {
    Screen screen(ScreenKind::Console);
    screen.line->arrive(Hex("ffaa00010a0000")); // waiting, not handed over yet
    QVERIFY(screen.handed.empty());
    QCOMPARE(screen.log.text(), QString());
    QCOMPARE(screen.comm.inBufferCount(), 7);
}

// A click on the log leaves one blank; later bytes are appended behind it.
void TestReceive::clearLog() {
    Screen screen(ScreenKind::Console);
    screen.arrive(Hex("ffaa00010a0000"));
    QSignalSpy changed(&screen.log, &ReceiveLog::changed);
    ClearLog(screen.log);
    QCOMPARE(screen.log.text(), QStringLiteral(" "));
    QCOMPARE(changed.count(), 1);
    screen.arrive(Hex("ff"));
    QCOMPARE(screen.log.text(), QStringLiteral(" FF "));
    QCOMPARE(changed.count(), 2);
}

// A read longer than 256 bytes on a secondary screen is logged and handed over
// whole; a position past the end of a read holds no byte.
void TestReceive::longRead() {
    Screen screen(ScreenKind::Secondary);
    const QByteArray read = Hex("ff") + QByteArray(299, char(0xAB));
    screen.arrive(read);
    QCOMPARE(screen.log.text(), QStringLiteral("FF ") + QStringLiteral("AB ").repeated(299));
    QVERIFY(screen.handed.front());
    QCOMPARE(screen.handed.front()->bytes.size(), 300);
    QCOMPARE(screen.handed.front()->last, 299);

    screen.arrive(Hex("ffaa00010203"));
    const std::optional<ReplyBytes>& six = screen.handed.back();
    QVERIFY(six);
    QCOMPARE(six->at(5), std::optional<std::uint8_t>(0x03));
    QCOMPARE(six->at(6), std::optional<std::uint8_t>());
}

// A long session: the log never holds more than MaxChars, the newest bytes stay,
// and the oldest are dropped at a byte boundary (the remaining text is a run of
// consecutive byte values, whole from its first byte).
void TestReceive::logStaysBoundedAndWhole() {
    ReceiveLog log;
    QByteArray chunk;
    for (int i = 0; i < 16 * 251; ++i)
        chunk.append(char(i % 251)); // values 0..250 over and over
    qsizetype largest = 0;
    int appended = 0;
    while (appended < 3 * ReceiveLog::MaxChars / 2) {
        log.appendHex(chunk, int(chunk.size()) - 1);
        largest = std::max(largest, log.text().size());
        appended += int(chunk.size());
    }
    QVERIFY(largest <= ReceiveLog::MaxChars);
    QVERIFY(log.text().size() > ReceiveLog::MaxChars / 2);
    QVERIFY(log.text().endsWith(QStringLiteral("F7 F8 F9 FA "))); // 247..250

    const QStringList tokens = log.text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY(!log.text().startsWith(QLatin1Char(' ')));
    bool ok = false;
    int previous = tokens.first().toInt(&ok, 16);
    QVERIFY(ok);
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const int value = tokens[i].toInt(&ok, 16);
        if (!ok || value != (previous + 1) % 251)
            QFAIL(qPrintable(QStringLiteral("byte text broken at token %1: %2 after %3")
                                 .arg(i)
                                 .arg(tokens[i])
                                 .arg(previous, 0, 16)));
        previous = value;
    }
}

QTEST_GUILESS_MAIN(TestReceive)
#include "tst_receive.moc"

// The ports as stepper-ctl lists them are numbered as the panel numbers them:
// the same list, the same order, the same numbers.

#include "cli.h"
#include "portmap.h"
#include "testports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextStream>

// Runs the ports command inside the test process through Ctl::Run, with a made-up lister in
// ProgramPorts(), and holds both its text and its JSON output against the same expected lines.
// Each row installs its own lister, and cleanup clears it after the row, even a failed one,
// because ProgramPorts() outlives the row.
class TestPorts : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ProgramPorts().setLister({}); }
    void listsThePanelsNumbers_data();
    void listsThePanelsNumbers();
};

void TestPorts::listsThePanelsNumbers_data() {
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("none") << QStringList() << QStringList{QStringLiteral("（未找到串口）")};
    // Given out of order on purpose: plain text order would put ttyUSB10 before ttyUSB2.
    QTest::newRow("built-in first, then adapters in natural order")
        << QStringList{"/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyUSB2", "/dev/ttyS0"}
        << QStringList{"1: /dev/ttyS0", "2: /dev/ttyUSB2, FT232R USB UART, FTDI, 序列号 A10K3J",
                       "3: /dev/ttyUSB10", "4: /dev/ttyACM0"};
}

void TestPorts::listsThePanelsNumbers() {
    QFETCH(QStringList, system);
    QFETCH(QStringList, listed);
    // Captures the list by value, since the lister stays installed after this function's locals
    // are gone.
    ProgramPorts().setLister([system] {
        QList<PortMap::PortInfo> ports;
        for (const QString& device : system) {
            // Matches ttyUSB2 but not ttyUSB10, so one port has details and the rest show the
            // device alone.
            if (device.endsWith(QLatin1String("USB2")))
                ports.append({device, QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
                              QStringLiteral("A10K3J")});
            else
                ports.append({device, {}, {}, {}});
        }
        return ports;
    });
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(Ctl::Run({QStringLiteral("ports")}, outStream, errStream, false, ProgramPorts()), 0);
    QCOMPARE(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), listed);
    QVERIFY(err.isEmpty());

    // The second run writes to the same string, which must hold nothing but JSON to parse.
    out.clear();
    QCOMPARE(Ctl::Run({QStringLiteral("--json"), QStringLiteral("ports")}, outStream, errStream,
                      false, ProgramPorts()),
             0);
    const QJsonArray ports =
        QJsonDocument::fromJson(out.toUtf8()).object().value(QStringLiteral("ports")).toArray();
    // With no ports the array is empty, although the text output has a placeholder line.
    QCOMPARE(ports.size(), system.size());
    for (int i = 0; i < ports.size(); ++i) {
        const QJsonObject port = ports.at(i).toObject();
        QCOMPARE(port.value(QStringLiteral("number")).toInt(), i + 1);
        QVERIFY(listed.at(i).contains(port.value(QStringLiteral("device")).toString()));
        // The keys must be there even for ports without details.
        for (const char* key : {"description", "manufacturer", "serial_number", "latency_timer_ms"})
            QVERIFY2(port.contains(QLatin1String(key)), key);
    }
}

QTEST_GUILESS_MAIN(TestPorts)
#include "tst_ports.moc"

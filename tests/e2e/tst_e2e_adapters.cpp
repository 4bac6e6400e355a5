// The panel against the virtual controller behind each serial adapter it can
// play (direct, USB latency timers, UART FIFO triggers) and behind replies cut
// in two with a pause: the three download chains, the input scan and the
// status lamps all see every reply whole.

#include "controls.h"
#include "panelrig.h"

#include <memory>

namespace {

// Lamp colours on the status screen: red for an active input, white for an inactive one.
const QColor Red(0xFF, 0x00, 0x00);
const QColor White(0xFF, 0xFF, 0xFF);

// An adapter model and, on top of it, a reply cut in two (splitAt 0: not cut).
struct LineShape {
    AdapterModel adapter;
    int splitAt = 0;
    int gapMs = 0;
};

// Fills the table all three tests share. init() fetches these same three columns, so a test added
// here without this data would fail there. Each adapter model runs once with uncut replies; the
// last rows cut a ten-byte reply, for example after byte 7, leaving three bytes to follow 24 ms
// later.
void AddShapes() {
    QTest::addColumn<AdapterModel>("adapter");
    QTest::addColumn<int>("splitAt");
    QTest::addColumn<int>("gapMs");
    for (const AdapterModel& model : AdapterModel::All())
        QTest::newRow(qPrintable(model.name())) << model << 0 << 0;
    QTest::newRow("direct, 7+3 24 ms apart") << AdapterModel::Direct() << 7 << 24;
    QTest::newRow("direct, 9+1 16 ms apart") << AdapterModel::Direct() << 9 << 16;
    QTest::newRow("usb16, 8+2 24 ms apart") << AdapterModel::Usb(16) << 8 << 24;
}

} // namespace

Q_DECLARE_METATYPE(AdapterModel)

class TestE2eAdapters : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chains_data() { AddShapes(); }
    void chains();
    void inputScan_data() { AddShapes(); }
    void inputScan();
    void statusRefresh_data() { AddShapes(); }
    void statusRefresh();

private:
    void setInputs(const QList<int>& active);
    // Built in init() and destroyed in cleanup(), so every row starts with a new controller, an
    // empty frame list and a new panel.
    std::unique_ptr<PanelRig> m_rig;
};

// Sets the adapter and the reply split before the port is opened, so the first exchange already
// meets the line under test.
void TestE2eAdapters::init() {
    QFETCH(AdapterModel, adapter);
    QFETCH(int, splitAt);
    QFETCH(int, gapMs);
    m_rig = std::make_unique<PanelRig>();
    m_rig->engine.setAdapter(adapter);
    ControllerFaults faults;
    faults.splitAt = splitAt;
    faults.splitGapMs = gapMs;
    m_rig->engine.setFaults(faults);
    m_rig->start();
    // A QVERIFY inside start() leaves only start(), so its failure has to be looked for here
    // before the port is opened.
    if (!QTest::currentTestFailed())
        m_rig->openPort();
}

// The rig goes first, because destroying its screens can post deferred deletions; they are then
// run here, before the next row builds its own rig.
void TestE2eAdapters::cleanup() {
    m_rig.reset();
    SettleDeletions();
}

// Writes every input, not just the listed ones, so nothing is left over from an earlier call: {3,
// 12, 13} after {2, 7} also switches 2 and 7 off.
void TestE2eAdapters::setInputs(const QList<int>& active) {
    for (int n = 1; n <= ControllerModel::InputCount; ++n)
        m_rig->engine.setInput(n, active.contains(n));
}

void TestE2eAdapters::chains() {
    PanelRig& rig = *m_rig;
    ConsoleScreen* console = rig.console();
    E2E_STEP(Type(console, {{"Text3", "16"},
                            {"Text1", "0.9"},
                            {"Text4", "3200"},
                            {"Text7", "250"},
                            {"Text13", "80"}}));

    // Two frames for each of the six motors in the first two chains, one for each in the third.
    const struct {
        ColourButton* button;
        int frames;
    } chains[] = {{Control<ColourButton>(console, "Command16"), 12},
                  {Control<ColourButton>(console, "Command8"), 12},
                  {Control<ColourButton>(console, "Command15"), 6}};
    // The received list is not cleared between chains, so the expected count is a running total:
    // 12, 24, then 30.
    int sent = 0;
    for (const auto& chain : chains) {
        E2E_STEP(RunChain(console, chain.button));
        // One frame per step, none sent again, the last for motor 6.
        sent += chain.frames;
        QCOMPARE(rig.received.frames.size(), sent);
        QCOMPARE(quint8(rig.received.frames.last().at(3)), quint8(6));
    }

    const ControllerModel model = rig.model();
    for (int motor = 1; motor <= ControllerModel::MotorCount; ++motor) {
        const MotorParams& p = model.motor(motor).params;
        QCOMPARE(p.microsteps, 16);
        QCOMPARE(p.stepAngleX100, 90);
        QCOMPARE(p.pulsesPerRev, 3200);
        // Text4 is the distance field of motor 1 alone; the other five keep the default of 1600.
        QCOMPARE(p.distance, motor == 1 ? 3200 : 1600);
        QCOMPARE(p.speedRpm, 250);
        QCOMPARE(p.accel, 80);
    }
    // Every reply was logged once: 30 replies of ten bytes, nothing else.
    QCOMPARE(console->receiveLog.text().count(QStringLiteral("FF AA ")), 30);
}

void TestE2eAdapters::inputScan() {
    const QList<int> active{1, 4, 5, 9, 13};
    setInputs(active);
    // This click replaces the console with the input test screen, so console() gives null from
    // here on.
    Click(Control<ColourButton>(m_rig->console(), "Sccmd"));
    IoTestScreen* io = m_rig->ioTest();
    QVERIFY(io);
    QVERIFY2(io->link.portOpen(), qPrintable(io->reporter.shownText()));

    QTest::mousePress(Control<ColourButton>(io, "SDcmd"), Qt::LeftButton);
    QTest::mouseRelease(Control<ColourButton>(io, "SDcmd"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(io->ScanStep, std::int16_t(0), Patience);

    // Step 0 also means idle, so the wait above would pass for a scan that never began. The count
    // shows that it ran, with one query for each input.
    QCOMPARE(m_rig->received.frames.size(), 13);
    for (int n = 1; n <= 13; ++n) {
        const QString want = active.contains(n) ? QStringLiteral("ON") : QStringLiteral("OF");
        // Inputs count from 1 and the boxes from 0: input 13 is read from element 12.
        QVERIFY2(
            Controls<QLineEdit>(io, Names::InputBoxes)[std::size_t(n - 1)]->text() == want,
            qPrintable(
                QStringLiteral("YN%1txt: %2")
                    .arg(n)
                    .arg(Controls<QLineEdit>(io, Names::InputBoxes)[std::size_t(n - 1)]->text())));
    }
}

// Two input queries with the inputs changed between them, then the outputs: the
// lamps follow each reply.
void TestE2eAdapters::statusRefresh() {
    Click(Control<ColourButton>(m_rig->console(), "Command17"));
    StatusScreen* status = m_rig->status();
    QVERIFY(status);
    QVERIFY2(status->link.portOpen(), qPrintable(status->reporter.shownText()));

    // Returns a bool instead of using QVERIFY so that it can be polled while a reply is on its
    // way.
    const auto showsInputs = [status](const QList<int>& active) {
        for (int n = 1; n <= ControllerModel::InputCount; ++n) {
            const QColor want = active.contains(n) ? Red : White;
            if (Controls<Lamp>(status, Names::InputLamps)[std::size_t(n - 1)]->backColour() != want)
                return false;
        }
        return true;
    };
    // The two sets share no input, so the second pass needs lamps 2 and 7 to go white again as
    // well as 3, 12 and 13 to turn red.
    for (const QList<int>& active : {QList<int>{2, 7}, QList<int>{3, 12, 13}}) {
        setInputs(active);
        Click(Control<ColourButton>(status, "Command2"));
        QTRY_VERIFY_WITH_TIMEOUT(showsInputs(active), Patience);
    }
    Click(Control<ColourButton>(status, "Command3"));
    QTRY_COMPARE_WITH_TIMEOUT(status->StatusKind, StatusScreen::NoRow, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(m_rig->received.frames.size(), 3, Patience);
    // The output query has B5 where the chains' frames have the motor number. The last byte is the
    // low byte of the sum of the others: FF + AA + B5 = 25E, hence 5E.
    QCOMPARE(m_rig->received.frames.last(), Hex("ffaa00b500000000005e"));
    QTRY_COMPARE_WITH_TIMEOUT(status->receiveLog.text().count(QStringLiteral("FF AA 0 ")), 3,
                              Patience);
    // The reply about the outputs must leave the input lamps as the second input query set them.
    QVERIFY(showsInputs({3, 12, 13}));
}

QTEST_MAIN(TestE2eAdapters)
#include "tst_e2e_adapters.moc"

// A lost adapter that comes back: while the loss is reported the console
// watches for it, finds it by its USB serial number under another port number
// and device, and says so; it opens nothing and sends nothing until the
// operator acts. Closing the report ends the watch.

#include "adapterwatch.h"
#include "controls.h"
#include "panelrig.h"
#include "testports.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

using PortInfo = PortMap::PortInfo;

namespace {

// What a udev-like listing says of the ports: the PC's own port, and the
// adapter the controller is on, with its serial number.
PortInfo BuiltIn() {
    return {QStringLiteral("/dev/ttyS0"), QString(), QString(), QString()};
}
PortInfo Adapter(const QString& device) {
    return {device, QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
            QStringLiteral("A10K3J")};
}
PortInfo OtherAdapter() {
    return {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("USB Serial"), QStringLiteral("1a86"),
            QString()};
}

void Press(QWidget* button) {
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

} // namespace

class TestE2eReturn : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void adapterComesBackUnderAnotherNumber();
    void closingTheLossReportEndsTheWatch();

private:
    // The system's ports as the test lists them, and how often they were asked for.
    QList<PortInfo> m_ports;
    int m_looks = 0;
    std::unique_ptr<PanelRig> m_rig;

    AdapterWatch* watch() const { return m_rig->console()->findChild<AdapterWatch*>(); }
    // The controller's line goes away, and the system's list with it; the
    // console's report is on view.
    void loseTheLine();
};

void TestE2eReturn::init() {
    m_rig = std::make_unique<PanelRig>();
    m_rig->start();
    if (QTest::currentTestFailed())
        return;
    m_ports = {BuiltIn(), Adapter(m_rig->engine.slavePath())};
    ProgramPorts().setLister([this] {
        ++m_looks;
        return m_ports;
    });
    m_rig->openPort();
}

void TestE2eReturn::cleanup() {
    m_rig.reset();
    ProgramPorts().setLister({});
    SettleDeletions();
}

void TestE2eReturn::loseTheLine() {
    ConsoleScreen* console = m_rig->console();
    QVERIFY(watch());
    QVERIFY(!watch()->watching());
    const int reports = console->reporter.reportCount();
    m_rig->engine.hangUp();
    m_ports = {BuiltIn()};
    QTRY_COMPARE_WITH_TIMEOUT(console->reporter.reportCount(), reports + 1, Patience);
    QVERIFY(console->reporter.shownText().contains(QStringLiteral("的连接已断开")));
    QVERIFY(watch()->watching());
    QCOMPARE(watch()->pollInterval(), 1000);
}

void TestE2eReturn::adapterComesBackUnderAnotherNumber() {
    PanelRig& rig = *m_rig;
    ConsoleScreen* console = rig.console();
    E2E_STEP(loseTheLine());
    const int reports = console->reporter.reportCount();
    // The watch looks once and finds the adapter gone.
    const int looks = m_looks;
    QTRY_VERIFY_WITH_TIMEOUT(m_looks > looks, Patience);
    QCOMPARE(console->reporter.reportCount(), reports);

    // Plugged into another socket: another device, and another adapter now
    // comes before it in the numbering.
    const QString path = rig.engine.reopen();
    QVERIFY2(!path.isEmpty(), qPrintable(rig.engine.errorString()));
    m_ports = {OtherAdapter(), Adapter(path), BuiltIn()};
    QTRY_COMPARE_WITH_TIMEOUT(console->reporter.reportCount(), reports + 1, Patience);
    const QString back = console->reporter.shownText();
    QVERIFY2(back.startsWith(QStringLiteral("串口适配器已重新接入，现为串口 3（%1），原为串口 1。"
                                            "请在“本站串口号为:”处输入 3，再按“确 定”重新打开。")
                                 .arg(path)),
             qPrintable(back));
    QVERIFY2(back.contains(QStringLiteral("请先按“全部停止”")), qPrintable(back));
    QVERIFY(!watch()->watching());

    // Nothing opened, nothing sent by itself.
    bool ran = false;
    QTimer::singleShot(300, console, [&ran] { ran = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ran, Patience);
    QVERIFY(!console->link.portOpen());
    QVERIFY(rig.received.frames.isEmpty());

    // The operator types the new number and opens it; the first frame is the stop.
    auto* field = Control<QLineEdit>(console, "Text2");
    console->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(console));
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QStringLiteral("3"));
    Press(Control<ColourButton>(console, "Command1"));
    QVERIFY2(console->link.portOpen(), qPrintable(console->reporter.shownText()));
    QCOMPARE(console->link.device(), path);
    QVERIFY(!watch()->watching());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(rig.received.frames.size(), 1, Patience);
    QCOMPARE(rig.received.frames.first(), Hex("ffaa00090600000000b8"));
}

void TestE2eReturn::closingTheLossReportEndsTheWatch() {
    ConsoleScreen* console = m_rig->console();
    E2E_STEP(loseTheLine());
    auto* box = console->findChild<QMessageBox*>();
    QVERIFY(box && box->isVisible());
    Press(box->button(QMessageBox::Ok));
    QVERIFY(!console->reporter.isShown());
    QVERIFY(!watch()->watching());
}

QTEST_MAIN(TestE2eReturn)
#include "tst_e2e_return.moc"

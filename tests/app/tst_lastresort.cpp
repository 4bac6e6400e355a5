// The application's last-resort catch: a failure or another exception that
// escapes an event's handler is reported once, by the screen it happened on (or
// a reporter of its own when no screen is concerned), and the program goes on
// delivering events.

#include "failure.h"
#include "fakeline.h"
#include "panelapplication.h"
#include "screenhost.h"
#include "statusscreen.h"

#include <QEvent>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace {

const QEvent::Type ThrowFailure = QEvent::Type(QEvent::User + 1);
const QEvent::Type ThrowOther = QEvent::Type(QEvent::User + 2);
const QEvent::Type Count = QEvent::Type(QEvent::User + 3);

// An object whose handler lets its exception escape, as a fault in a handler
// would.
class Thrower : public QObject {
public:
    using QObject::QObject;
    int counted = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() == ThrowFailure)
            throw Failure::outOfRange(QStringLiteral("输出号"), QStringLiteral("300"),
                                      QStringLiteral("0～255"));
        if (event->type() == ThrowOther)
            throw std::runtime_error("vector::at");
        if (event->type() == Count) {
            ++counted;
            return true;
        }
        return QObject::event(event);
    }
};

class NoHost : public ScreenHost {
public:
    NoHost() : ScreenHost(m_ports) {}
    void switchTo(ScreenId, QWidget*) override {}

private:
    PortMap m_ports;
};

} // namespace

class TestLastResort : public QObject {
    Q_OBJECT
private slots:
    void escapeIsReportedOnItsScreen_data();
    void escapeIsReportedOnItsScreen();
    void escapeWithoutScreenIsReported();
};

void TestLastResort::escapeIsReportedOnItsScreen_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    QTest::newRow("failure") << int(ThrowFailure) << QStringLiteral("输出号");
    QTest::newRow("other exception") << int(ThrowOther) << QStringLiteral("vector::at");
}

void TestLastResort::escapeIsReportedOnItsScreen() {
    QFETCH(int, type);
    QFETCH(QString, shown);
    auto* app = qobject_cast<PanelApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    const int before = app->escapes();

    NoHost host;
    StatusScreen screen(host, std::make_unique<FakeLine>());
    auto* thrower = new Thrower(&screen);
    QCoreApplication::postEvent(thrower, new QEvent(QEvent::Type(type)));
    QCoreApplication::postEvent(thrower, new QEvent(Count));
    QCoreApplication::sendPostedEvents();

    // Reported once, on the screen, and the next event is still delivered.
    QCOMPARE(app->escapes(), before + 1);
    QCOMPARE(screen.reporter.reportCount(), 1);
    QVERIFY(screen.reporter.isShown());
    QVERIFY2(screen.reporter.shownText().contains(shown), qPrintable(screen.reporter.shownText()));
    QCOMPARE(thrower->counted, 1);
}

void TestLastResort::escapeWithoutScreenIsReported() {
    auto* app = qobject_cast<PanelApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    const int before = app->escapes();
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(ThrowOther));
    QCoreApplication::postEvent(&thrower, new QEvent(Count));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(app->escapes(), before + 1);
    QCOMPARE(thrower.counted, 1);
}

int main(int argc, char** argv) {
    const auto app = PanelApplication::create(argc, argv);
    TestLastResort test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lastresort.moc"

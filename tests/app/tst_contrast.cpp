// Every text of the three screens, of a failure report and of the controller's
// window against what is behind it, as the widgets paint them: on the default
// theme and on a dark one, whose colours are set on the application before
// anything is built, the roles qt6ct's "darker" scheme sets. On the dark theme
// each text contrasts at least as well as on the default, or at least 4.5:1
// where the default reaches that.
//
// A text's contrast is measured from pixels: the window's picture of the
// control with its text and without it; where the two differ, the text's ink
// lies over what was there before. Its contrast is that of the ink's fullest
// pixel with the pixel behind it.

#include "colourbutton.h"
#include "consolescreen.h"
#include "iotestscreen.h"
#include "logbox.h"
#include "look.h"
#include "portmap.h"
#include "screenrig.h"
#include "statusscreen.h"
#include "testports.h"
#ifdef PANEL_HAVE_CONTROLLER
#include "controllerwindow.h"
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// qt6ct's "darker" scheme: its colours for the roles WindowText to
// PlaceholderText, in the toolkit's order of the roles (NoRole left out);
// active and inactive alike, the disabled texts grey.
QPalette Darker() {
    const char* const active[] = {"#ffffff", "#424245", "#979797",  "#5e5c5b", "#302f2e", "#4a4947",
                                  "#ffffff", "#ffffff", "#ffffff",  "#3d3d3d", "#222020", "#e7e4e0",
                                  "#12608a", "#f9f9f9", "#0986d3",  "#a70b06", "#5c5b5a", nullptr,
                                  "#3f3f36", "#ffffff", "#80ffffff"};
    QPalette palette;
    for (int role = 0; role < int(std::size(active)); ++role) {
        if (!active[role])
            continue;
        const QColor colour = QColor::fromString(QLatin1String(active[role]));
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::ColorRole(role), colour);
        palette.setColor(QPalette::Disabled, QPalette::ColorRole(role), colour);
    }
    for (const QPalette::ColorRole grey :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, grey, QColor(0x80, 0x80, 0x80));
    return palette;
}

// The contrast of a control's text: the window's pictures of the control's
// place with and without it (`blank` takes the text away, `restore` puts it
// back). 0 when the text draws nothing.
double InkContrast(QWidget* control, const std::function<void()>& blank,
                   const std::function<void()>& restore) {
    QWidget* window = control->window();
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    const QImage with = window->grab(place).toImage();
    blank();
    const QImage without = window->grab(place).toImage();
    restore();
    double best = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const QColor ink = with.pixelColor(x, y);
            const QColor behind = without.pixelColor(x, y);
            if (ink != behind)
                best = std::max(best, Contrast(ink, behind));
        }
    return best;
}

using Contrasts = QMap<QString, double>;

// The contrast of every text in `window`, by a key that names the control the
// same way on every theme. Colour buttons also with BusyColour, checkable
// buttons also checked.
Contrasts Measure(QWidget* window, const QString& prefix) {
    Contrasts found;
    int index = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        ++index;
        if (!w->isVisible())
            continue;
        const QString key = prefix + QLatin1Char('/') +
                            (w->objectName().isEmpty() ? QString::number(index) : w->objectName()) +
                            QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            const QString text = label->text();
            found[key] = InkContrast(
                w, [label] { label->setText(QString()); }, [label, text] { label->setText(text); });
        } else if (auto* frame = qobject_cast<QGroupBox*>(w); frame && !frame->title().isEmpty()) {
            // Ideographic spaces: no ink, and the frame laid out as with its title.
            const QString title = frame->title();
            found[key] = InkContrast(
                w, [frame, title] { frame->setTitle(QString(title.size(), QChar(0x3000))); },
                [frame, title] { frame->setTitle(title); });
        } else if (auto* field = qobject_cast<QLineEdit*>(w); field && !field->text().isEmpty()) {
            const QString text = field->text();
            found[key] = InkContrast(
                w, [field] { field->setText(QString()); }, [field, text] { field->setText(text); });
        } else if (auto* list = qobject_cast<QListWidget*>(w); list && list->count() > 0) {
            QStringList texts;
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
            found[key] = InkContrast(
                w,
                [list] {
                    for (int i = 0; i < list->count(); ++i)
                        list->item(i)->setText(QString());
                },
                [list, texts] {
                    for (int i = 0; i < list->count(); ++i)
                        list->item(i)->setText(texts[i]);
                });
        } else if (auto* box = qobject_cast<LogBox*>(w)) {
            const QString* source = box->source();
            static const QString logText = QStringLiteral("FF AA 0 1 A 0 0 0 0 B4 FF AA 0 2 A 0 ");
            static const QString empty;
            box->setSource(&logText);
            found[key] = InkContrast(
                w, [box] { box->setSource(&empty); }, [box] { box->setSource(&logText); });
            box->setSource(source);
        } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
            const int at = combo->currentIndex();
            const QString text = combo->itemText(at);
            found[key] = InkContrast(
                w, [combo, at] { combo->setItemText(at, QString()); },
                [combo, at, text] { combo->setItemText(at, text); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(w);
                   button && !button->text().isEmpty()) {
            const QString text = button->text();
            const auto measure = [&](const QString& suffix) {
                found[key + suffix] = InkContrast(
                    w, [button] { button->setText(QString()); },
                    [button, text] { button->setText(text); });
            };
            measure(QString());
            if (auto* colour = qobject_cast<ColourButton*>(w)) {
                const QColor back = colour->backColour();
                colour->setBackColour(BusyColour());
                measure(QStringLiteral(" busy"));
                colour->setBackColour(back);
            }
            if (button->isCheckable() && !button->isChecked()) {
                button->setChecked(true);
                measure(QStringLiteral(" checked"));
                button->setChecked(false);
            }
        } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
            // A filled cell, and the headers.
            QTableWidgetItem* cell = table->item(0, 0);
            const QString text = QStringLiteral("1600");
            cell->setText(text);
            found[key] = InkContrast(
                table->viewport(), [cell] { cell->setText(QString()); },
                [cell, text] { cell->setText(text); });
            for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
                const Qt::Orientation way = header->orientation();
                QTableWidgetItem* item = way == Qt::Horizontal ? table->horizontalHeaderItem(0)
                                                               : table->verticalHeaderItem(0);
                const QString caption = item->text();
                found[key +
                      (way == Qt::Horizontal ? QStringLiteral(" top") : QStringLiteral(" side"))] =
                    InkContrast(
                        header, [item] { item->setText(QStringLiteral(" ")); },
                        [item, caption] { item->setText(caption); });
            }
        } else if (auto* log = qobject_cast<QPlainTextEdit*>(w)) {
            log->setPlainText(QStringLiteral("12:00:00.000 电机1 运行距离 3200"));
            found[key] = InkContrast(
                log->viewport(), [log] { log->setPlainText(QString()); },
                [log] { log->setPlainText(QStringLiteral("12:00:00.000 电机1 运行距离 3200")); });
        }
    }
    return found;
}

bool Shown(QWidget* window) {
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

// The windows measured: each is built, shown and measured under the theme in force.
Contrasts Console() {
    ScreenRig<ConsoleScreen> rig;
    rig.screen->load();
    if (!Shown(rig.screen.get()))
        return {};
    return Measure(rig.screen.get(), QStringLiteral("console"));
}

template <class S> Contrasts Secondary(const QString& name) {
    ScreenRig<S> rig;
    rig.host.keepPortState({1, {}, false, {}});
    rig.screen->load();
    if (!Shown(rig.screen.get()))
        return {};
    return Measure(rig.screen.get(), name);
}

Contrasts IoTest() {
    return Secondary<IoTestScreen>(QStringLiteral("iotest"));
}

Contrasts Status() {
    return Secondary<StatusScreen>(QStringLiteral("status"));
}

// A report, as a port text that names no port brings it up.
Contrasts Report() {
    ScreenRig<ConsoleScreen> rig;
    rig.screen->load();
    if (!Shown(rig.screen.get()))
        return {};
    auto* field = rig.screen->template findChild<QLineEdit*>(QStringLiteral("Text2"));
    field->clear();
    QTest::keyClicks(field, QStringLiteral("abc"));
    auto* button = rig.screen->template findChild<ColourButton*>(QStringLiteral("Command1"));
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
            if (!QTest::qWaitForWindowExposed(box))
                return {};
            return Measure(box, QStringLiteral("report"));
        }
    return {};
}

#ifdef PANEL_HAVE_CONTROLLER
Contrasts Controller() {
    ControllerWindow window;
    if (!Shown(&window))
        return {};
    return Measure(&window, QStringLiteral("controller"));
}
#endif

} // namespace

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTextReadsOnTheDarkTheme_data();
    void everyTextReadsOnTheDarkTheme();

private:
    QPalette m_default;
};

void TestContrast::initTestCase() {
    ApplyPanelLook();
    m_default = QApplication::palette();
    ProgramPorts().bind(1, QStringLiteral("/dev/test-contrast"));
}

using Maker = std::function<Contrasts()>;
Q_DECLARE_METATYPE(Maker)

void TestContrast::everyTextReadsOnTheDarkTheme_data() {
    QTest::addColumn<Maker>("make");
    QTest::addColumn<int>("least"); // texts the window has at least
    QTest::newRow("console") << Maker(Console) << 80;
    QTest::newRow("I/O test") << Maker(IoTest) << 30;
    QTest::newRow("status") << Maker(Status) << 40;
    QTest::newRow("report") << Maker(Report) << 2;
#ifdef PANEL_HAVE_CONTROLLER
    QTest::newRow("controller") << Maker(Controller) << 20;
#endif
}

void TestContrast::everyTextReadsOnTheDarkTheme() {
    QFETCH(Maker, make);
    QFETCH(int, least);
    QApplication::setPalette(m_default);
    const Contrasts light = make();
    QApplication::setPalette(Darker());
    const Contrasts dark = make();
    QApplication::setPalette(m_default);

    QVERIFY2(light.size() >= least, qPrintable(QString::number(light.size())));
    QCOMPARE(dark.keys(), light.keys());
    QStringList faint;
    for (auto it = light.cbegin(); it != light.cend(); ++it) {
        if (it.value() < 1.2)
            faint << QStringLiteral("%1 draws no text on the default theme").arg(it.key());
        const double needed = std::min(it.value(), ReadableContrast);
        if (dark[it.key()] < needed - 0.01)
            faint << QStringLiteral("%1: %2 (default %3)")
                         .arg(it.key())
                         .arg(dark[it.key()], 0, 'f', 2)
                         .arg(it.value(), 0, 'f', 2);
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"

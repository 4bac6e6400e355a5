// Every caption of the English panel inside its box: the three screens'
// labels, buttons, frame titles, list lines (the console's instruction box)
// and choices, and the controller's window, measured with the font each
// control draws with, in the face the panel gets on this machine. The test
// runs twice: with the machine's fonts (WenQuanYi Zen Hei, whose Latin
// letters the English captions then use), and with DejaVu Sans alone (a
// machine without a CJK face), see tests/app/CMakeLists.txt.
//
// A caption fits when each of its lines is no wider than the box's text area
// and its lines stand in the box's height; a label that wraps breaks only at
// word boundaries, so no word may be wider than the box. No caption is drawn
// below 9 pt unless the design sets it smaller.

#include "chinese.h"
#include "consolescreen.h"
#include "iotestscreen.h"
#include "look.h"
#include "screenrig.h"
#include "speak.h"
#include "statusscreen.h"
#include "testports.h"
#ifdef PANEL_HAVE_CONTROLLER
#include "controllerwindow.h"
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextLayout>
#include <cmath>
#include <functional>

namespace {

QString Plain(QString text) {
    // A mnemonic's ampersand draws nothing.
    return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// What is wrong with `text` in an area of `area`'s size drawn in `font`: empty
// when it fits. `wraps`: the text breaks at word boundaries to the width.
QString Misfit(const QString& text, const QFont& font, const QSizeF& area, bool wraps) {
    const QFontMetricsF metrics(font);
    const qreal slack = 0.5; // subpixel advances round to the pixel the text is drawn on
    // A line's extent: its advance, less the blank a last character such as
    // a colon keeps at its right, which no ink fills.
    auto extent = [&](const QString& line) {
        if (line.isEmpty())
            return qreal(0);
        return metrics.horizontalAdvance(line) -
               std::max<qreal>(0, metrics.rightBearing(line.back()));
    };
    QStringList faults;
    int lines = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!wraps) {
            const qreal width = extent(line);
            if (width > area.width() + slack)
                faults << QStringLiteral("“%1” needs %2 px of %3")
                              .arg(line)
                              .arg(width, 0, 'f', 1)
                              .arg(area.width());
            ++lines;
            continue;
        }
        for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (extent(word) > area.width() + slack)
                faults << QStringLiteral("the word “%1” needs %2 px of %3")
                              .arg(word)
                              .arg(extent(word), 0, 'f', 1)
                              .arg(area.width());
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(area.width());
            ++lines;
        }
        layout.endLayout();
    }
    // The last line's baseline inside the box (its descenders may touch the
    // edge, as a single line's do in the design), the lines before it spaced
    // as the font spaces them.
    const qreal height = (lines - 1) * metrics.lineSpacing() + metrics.ascent();
    if (lines > 1 && height > area.height())
        faults << QStringLiteral("%1 lines need %2 px of %3")
                      .arg(lines)
                      .arg(height, 0, 'f', 1)
                      .arg(area.height());
    return faults.join(QLatin1String("; "));
}

// The misfits of every caption in `window`, each named by its control.
QStringList Misfits(QWidget* window) {
    QStringList found;
    int captions = 0;
    auto check = [&](QWidget* w, const QString& text, const QFont& font, const QSizeF& area,
                     bool wraps, qreal designPoints) {
        if (text.trimmed().isEmpty() || !w->isVisibleTo(window))
            return;
        ++captions;
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        if (HasChinese(text))
            found << QStringLiteral("%1: Chinese in the English panel: “%2”").arg(name, text);
        const QString misfit = Misfit(text, font, area, wraps);
        if (!misfit.isEmpty())
            found << QStringLiteral("%1 (%2 pt): %3").arg(name).arg(font.pointSizeF()).arg(misfit);
        if (font.pointSizeF() < std::min(9.0, designPoints) - 0.01)
            found << QStringLiteral("%1: drawn at %2 pt").arg(name).arg(font.pointSizeF());
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const qreal points = w->font().pointSizeF();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            check(label, label->text(), label->font(), label->contentsRect().size(),
                  label->wordWrap(), points);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            // The text area: the style's, and never more than the 2 px frame a
            // coloured button draws leaves.
            QRect area =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            area = area.intersected(button->rect().adjusted(2, 2, -2, -2));
            check(button, Plain(button->text()), button->font(), area.size(), false, points);
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect area =
                box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            check(box, Plain(box->text()), box->font(), area.size(), false, points);
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            const QRect area =
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            check(radio, Plain(radio->text()), radio->font(), area.size(), false, points);
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            // The title stands between the frame's corners.
            const QFontMetricsF metrics(frame->font());
            const QSizeF area(frame->width() - 2 * 8, metrics.height());
            check(frame, Plain(frame->title()), frame->font(), area, false, points);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect area = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i)
                check(combo, combo->itemText(i), combo->font(),
                      QSizeF(area.width(), area.height() + 4), false, points);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            const int width =
                list->viewport()->width() -
                2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list);
            for (int i = 0; i < list->count(); ++i)
                check(list, list->item(i)->text(), list->font(), QSizeF(width, 1e6), false, points);
        }
    }
    if (captions == 0)
        found << QStringLiteral("no caption found");
    return found;
}

bool Shown(QWidget* window) {
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

QStringList Console() {
    ScreenRig<ConsoleScreen> rig;
    rig.screen->load();
    if (!Shown(rig.screen.get()))
        return {QStringLiteral("not shown")};
    return Misfits(rig.screen.get());
}

template <class S> QStringList Secondary() {
    ScreenRig<S> rig;
    rig.host.keepPortState({1, {}, false, {}});
    rig.screen->load();
    if (!Shown(rig.screen.get()))
        return {QStringLiteral("not shown")};
    return Misfits(rig.screen.get());
}

#ifdef PANEL_HAVE_CONTROLLER
QStringList Controller() {
    ControllerWindow window;
    if (!Shown(&window))
        return {QStringLiteral("not shown")};
    return Misfits(&window);
}
#endif

using Maker = std::function<QStringList()>;

} // namespace

Q_DECLARE_METATYPE(Maker)

class TestFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theFaceIsTheOneAsked();
    void everyEnglishCaptionFitsItsBox_data();
    void everyEnglishCaptionFitsItsBox();
};

void TestFit::initTestCase() {
    ApplyPanelLook();
    SpeakLanguage(*qApp, UiLanguage::English);
    ProgramPorts().bind(1, QStringLiteral("/dev/test-fit"));
}

void TestFit::cleanupTestCase() {
    SpeakLanguage(*qApp, UiLanguage::Chinese);
}

void TestFit::theFaceIsTheOneAsked() {
    // FIT_FACE: the face this run measures, as the fonts installed give it.
    QCOMPARE(QFontInfo(SongFont(9)).family(), QStringLiteral(FIT_FACE));
}

void TestFit::everyEnglishCaptionFitsItsBox_data() {
    QTest::addColumn<Maker>("make");
    QTest::newRow("console") << Maker(Console);
    QTest::newRow("I/O test") << Maker(Secondary<IoTestScreen>);
    QTest::newRow("status") << Maker(Secondary<StatusScreen>);
#ifdef PANEL_HAVE_CONTROLLER
    QTest::newRow("controller") << Maker(Controller);
#endif
}

void TestFit::everyEnglishCaptionFitsItsBox() {
    QFETCH(Maker, make);
    const QStringList misfits = make();
    if (!misfits.isEmpty())
        QFAIL(qPrintable(misfits.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestFit)
#include "tst_fit.moc"

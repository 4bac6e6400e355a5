/*
 * Presents two widgets, the lamp and the log box, to screen readers through Qt's accessibility
 * layer. Once the factory is installed, Qt calls it with a class name and an object and gets back
 * an adapter that reads the live widget at each question, so no adapter keeps a copy of its state.
 * Change events take the other way: they pass first to a listener, if one is set, and then to Qt.
 * That listener is the only state shared here, held by a child of the application object.
 */
#include "accessible.h"

#include "lamp.h"
#include "logbox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QRect>
#include <QString>
#include <algorithm>
#include <utility>

namespace {

class LampAccessible : public QAccessibleWidget {
public:
    explicit LampAccessible(Lamp* lamp) : QAccessibleWidget(lamp, QAccessible::CheckBox) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = lamp()->isLit();
        state.readOnly = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return lamp()->stateText();
        return QAccessibleWidget::text(t);
    }

private:
    const Lamp* lamp() const { return static_cast<const Lamp*>(object()); }
};

class LogBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LogBoxAccessible(LogBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // The result is a bare void pointer, so the cast to the text interface must come first: that
    // second base lies at another address than the widget base, and the caller takes the pointer
    // for exactly that type.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    // The text, with the reading point after the newest byte; nothing is selected.
    QString text(int startOffset, int endOffset) const override {
        const QString all = box()->text();
        const int start = std::clamp(startOffset, 0, int(all.size()));
        // A negative end means the end of the text. The lower bound is start, so the length below
        // is never negative: with 5 characters, (2, -1) gives 2 to 5, while (4, 1) gives 4 to 4,
        // an empty string.
        const int end =
            std::clamp(endOffset < 0 ? int(all.size()) : endOffset, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(box()->text().size()); }
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    const LogBox* box() const { return static_cast<const LogBox*>(object()); }
};

// The name is compared exactly, and it is what makes the downcasts valid. Null leaves the object
// to Qt's other factories.
QAccessibleInterface* PanelAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("Lamp"))
        return new LampAccessible(static_cast<Lamp*>(object));
    if (className == QLatin1String("LogBox"))
        return new LogBoxAccessible(static_cast<LogBox*>(object));
    return nullptr;
}

// A test's listener lives with the application, as a child of its object.
class ListenerHolder : public QObject {
public:
    explicit ListenerHolder(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("AccessibleListenerForTests"));
    }
    AccessibleListener listener;
};

// ListenerHolder declares no Q_OBJECT, so findChild cannot tell it from another QObject by type:
// the object name picks it out. Null before an application exists.
ListenerHolder* Holder() {
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<ListenerHolder*>(QStringLiteral("AccessibleListenerForTests"),
                                                 Qt::FindDirectChildrenOnly)
               : nullptr;
}

} // namespace

void TellAssistiveTechnology(QAccessibleEvent& event) {
    if (const ListenerHolder* holder = Holder(); holder && holder->listener)
        holder->listener(event);
    QAccessible::updateAccessibility(&event);
}

void SetAccessibleListenerForTests(AccessibleListener listener) {
    ListenerHolder* holder = Holder();
    // A holder is made only for a listener that is not empty; without an application the listener
    // is dropped.
    if (!holder && listener && QCoreApplication::instance())
        holder = new ListenerHolder(QCoreApplication::instance());
    if (holder)
        holder->listener = std::move(listener);
}

void InstallPanelAccessibility() {
    // The static's initialiser runs once, so later calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(PanelAccessibleFactory);
        return true;
    }();
    (void)installed;
}

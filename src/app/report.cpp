/*
 * Counts how deeply handlers are nested and shows failures in one reused, non-modal message box.
 * HandlerScope objects raise and lower a shared depth; actions queued while it is above zero run
 * when the outermost scope ends. FailureReporter keeps its box between reports and counts
 * consecutive repeats of a text only while the box stays visible.
 */
#include "report.h"

#include <QMessageBox>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

int& Depth() {
    static int depth = 0;
    return depth;
}

std::vector<std::function<void()>>& AfterOutermost() {
    static std::vector<std::function<void()>> actions;
    return actions;
}

void RunAfterOutermost() {
    // The queue is emptied before the first action runs, so an action that opens a HandlerScope of
    // its own does not start the same list again when that scope ends.
    std::vector<std::function<void()>> actions = std::exchange(AfterOutermost(), {});
    for (const std::function<void()>& action : actions)
        action();
}

} // namespace

HandlerScope::HandlerScope() {
    ++Depth();
}

HandlerScope::~HandlerScope() {
    if (--Depth() == 0)
        RunAfterOutermost();
}

int HandlerScope::depth() {
    return Depth();
}

void HandlerScope::afterOutermost(std::function<void()> action) {
    if (Depth() == 0) {
        action();
        return;
    }
    AfterOutermost().push_back(std::move(action));
}

FailureReporter::FailureReporter(QWidget* window) : m_window(window) {}

FailureReporter::~FailureReporter() {
    if (m_box)
        m_box->deleteLater();
}

void FailureReporter::report(const Failure& failure) {
    ++m_count;
    const QString& message = failure.message();
    if (m_box && m_box->isVisible()) {
        // The same text twice while visible gives 2; a different one starts again at 1.
        m_repeats = (message == m_lastMessage) ? m_repeats + 1 : 1;
    } else {
        m_repeats = 1;
    }
    m_lastMessage = message;
    if (!m_box) {
        m_box = new QMessageBox(QMessageBox::Warning, QStringLiteral("操作未完成"), QString(),
                                QMessageBox::Ok, m_window);
        m_box->setModal(false);
        m_box->setWindowModality(Qt::NonModal);
        m_box->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    QString text = message;
    if (m_repeats > 1)
        text += QStringLiteral("\n（同一提示已出现 %1 次）").arg(m_repeats);
    m_box->setText(text);
    m_box->show();
}

QString FailureReporter::shownText() const {
    return m_box && m_box->isVisible() ? m_box->text() : QString();
}

bool FailureReporter::isShown() const {
    return m_box && m_box->isVisible();
}

#include "report.h"

#include <QMessageBox>
#include <QWidget>

FailureReporter::FailureReporter(QWidget* window) : m_window(window) {}

FailureReporter::~FailureReporter() {
    if (m_box)
        m_box->deleteLater();
}

void FailureReporter::report(const Failure& failure) {
    ++m_count;
    const QString& message = failure.message();
    if (m_box && m_box->isVisible()) {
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

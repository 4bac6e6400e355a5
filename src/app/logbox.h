#pragma once
// The multi-line box that shows a screen's receive log. It paints only the tail
// of the text that fits, so an append costs the same however long the log is,
// and the newest bytes are always in view. A click emits clicked().

#include <QFrame>

class LogBox : public QFrame {
    Q_OBJECT
public:
    explicit LogBox(QWidget* parent);

    // The live text to show; it must outlive the box or be reset to nullptr.
    void setSource(const QString* text);
    QString text() const; // the text shown, for tests

public slots:
    void sourceChanged(); // call after each change of the text

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QString* m_source = nullptr;
};

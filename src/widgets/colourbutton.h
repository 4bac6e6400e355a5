#pragma once
// A "graphical" button: its back colour is set at run time. Besides clicked() it
// reports the press and release of any mouse button (not of keys).

#include <QColor>
#include <QPushButton>

class ColourButton : public QPushButton {
    Q_OBJECT
public:
    ColourButton(const QString& caption, QWidget* parent);

    void setBackColour(const QColor& colour);
    QColor backColour() const { return m_back; }

signals:
    void mouseDown();
    void mouseUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <class Work> void paintingLater(Work&& work);

    QColor m_back;
};

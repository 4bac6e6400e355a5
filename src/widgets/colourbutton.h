#pragma once
// A "graphical" button: its back colour is set at run time, its text reads on
// it on every theme (ButtonTextOn). Besides clicked() it reports the press and
// release of any mouse button (mouseDown, mouseUp); Space held while the
// button has the focus acts as such a press, its release as the release, and
// a loss of the focus while it is held as the release too. The repeats of a
// held Space are not presses.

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
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    template <class Work> void paintingLater(Work&& work);
    void spaceLetGo();

    QColor m_back;
    bool m_spaceHeld = false;
};

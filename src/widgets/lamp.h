#pragma once
// A status lamp: a filled circle with an opaque back colour and a thin dark
// border, drawn inside the widget's square.

#include <QColor>
#include <QWidget>

class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);

    void setBackColour(const QColor& colour);
    QColor backColour() const { return m_back; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_back; // white until set (the constructor)
};

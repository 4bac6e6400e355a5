#pragma once
// A status lamp: a filled circle with an opaque back colour and a thin dark
// border, drawn inside the widget's square. It is lit in any colour but the
// white of a clear lamp; assistive technology reads it as "ON" or "OF" under
// the name its screen gives it, and hears each change (accessible.h).

#include <QColor>
#include <QWidget>

class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);

    void setBackColour(const QColor& colour);
    QColor backColour() const { return m_back; }
    bool isLit() const;
    QString stateText() const; // "ON" while lit, "OF" while clear

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_back; // white until set (the constructor)
};

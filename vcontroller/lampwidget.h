#pragma once
// A round lamp: red when lit, white when dark.

#include <QWidget>

class LampWidget : public QWidget {
    Q_OBJECT
public:
    explicit LampWidget(QWidget* parent = nullptr);

    void setLit(bool lit);
    bool isLit() const { return m_lit; }
    QColor colour() const;

    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_lit = false;
};

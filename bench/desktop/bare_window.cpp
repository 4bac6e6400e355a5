// The bare Qt Widgets window the desktop benchmark compares the panel with: a
// window of the console's size that shows one caption in the panel's font, and
// nothing else.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(1297, 715); // the console's 19455 x 10725 twips
    QLabel caption(QStringLiteral("本站串口号为:"), &window);
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("NSimSun"),
                      QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Serif CJK SC")});
    font.setPointSizeF(15.75);
    caption.setFont(font);
    caption.move(112, 80);
    window.show();
    return app.exec();
}

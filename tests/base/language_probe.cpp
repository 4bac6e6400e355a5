// Prints the language the programs choose on this process's desktop locale.
#include "language.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::puts(DesktopLanguage() == UiLanguage::English ? "English" : "Chinese");
    return 0;
}

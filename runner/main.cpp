#include "app/main.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
    QApplication qapp(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zantrel " ZANTREL_VERSION));
    window.setCentralWidget(appMain(qapp.arguments().mid(1)));
    window.resize(1280, 720);
    window.move(10, 10);
    window.show();
    return qapp.exec();
}

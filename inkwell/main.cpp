#include "inkwell/shell/q2vmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Inkwell"));
    Q2Vmain window;
    window.show();
    return app.exec();
}

#include "inkwell/shell/q2vmain.h"

#include "common/widgets/japaneseui.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Inkwell"));
    InstallJapaneseUi(app);
    Q2Vmain window;
    window.show();
    return app.exec();
}

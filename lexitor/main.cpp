#include "lexitor/form1.h"

#include "common/widgets/japaneseui.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexitor"));
    InstallJapaneseUi(app);
    Form1 window;
    window.show();
    return app.exec();
}

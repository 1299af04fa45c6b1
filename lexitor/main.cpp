#include "lexitor/form1.h"

#include "common/programfolder.h"
#include "common/widgets/japaneseui.h"
#include "common/widgets/qtdialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexitor"));
    InstallJapaneseUi(app);
    QtDialogs dialogs;
    Form1 window(dialogs, ProgramFolder());
    dialogs.setParent(&window);
    window.show();
    return app.exec();
}

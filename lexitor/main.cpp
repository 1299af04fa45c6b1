/*
 * Starts the dictionary editor: answers a help or version request, or else opens one window and
 * runs Qt's event loop.
 */
#include "lexitor/form1.h"

#include "common/commandlineoptions.h"
#include "common/datafolders.h"
#include "common/version.h"
#include "common/widgets/japaneseui.h"
#include "common/widgets/qtdialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before the application object: --help and --version need no display.
    if (AnswerInformationRequest(argc, argv, kLexitorUsage))
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexitor"));
    QApplication::setApplicationVersion(QString::fromUtf8(kQuillpadVersion));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kLexitorDesktopId));
    InstallJapaneseUi(app);
    QtDialogs dialogs;
    Form1 window(dialogs, CurrentDataFolders());
    // The window's constructor needs dialogs, so its parent can only be set now.
    dialogs.setParent(&window);
    window.show();
    return app.exec();
}

#include "inkwell/commands.h"
#include "inkwell/shell/documentfiles.h"
#include "inkwell/shell/q2vmain.h"
#include "inkwell/shell/startup.h"

#include "common/commandlineoptions.h"
#include "common/settingsstore.h"
#include "common/version.h"
#include "common/widgets/japaneseui.h"
#include "common/widgets/qtdialogs.h"

#include <QApplication>
#include <QDir>
#include <QStringList>

int main(int argc, char *argv[])
{
    // Before the application object: --help and --version need no display.
    if (AnswerInformationRequest(argc, argv, kInkwellUsage))
        return 0;
    // Taken before Qt reads the command line: every word names the document, whatever it looks like.
    const QStringList words = DocumentWords(CommandLineWords(argc, argv));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Inkwell"));
    QApplication::setApplicationVersion(QString::fromUtf8(kQuillpadVersion));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kInkwellDesktopId));
    InstallJapaneseUi(app);
    IniSettingsStore settings(QStringLiteral("Inkwell"));
    QtDialogs dialogs;
    // The file dialogs keep their size in the settings and do not offer the editor's own working
    // copies and backups, whose names are these prefixes followed by a document's name.
    dialogs.setSettings(&settings);
    dialogs.setHiddenNamePrefixes({WorkingCopyName(QString()), BackupName(QString())});
    InkwellCommands inkwell(settings, dialogs);
    Q2Vmain &window = inkwell.window();
    dialogs.setParent(&window);
    // The program ends when the main window unloads, whatever other windows are still open.
    QObject::connect(&window, &Q2Vmain::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // The command line is one path: words the shell split apart are joined again.
    RunStartProcedure(window, words.join(u' '), QDir::currentPath());
    return app.exec();
}

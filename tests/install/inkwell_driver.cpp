// Runs the editor's New, open, edit and overwrite save for a program that lies in the given
// folder, offscreen, so that a test can use an installed layout as the installed Inkwell does.
// Usage: inkwell_driver PROGRAM_FOLDER
// Prints the new document's path; exits 1, after saying why, when a step failed.
#include "inkwell/commands.h"
#include "inkwell/shell/q2vmain.h"

#include "common/dialogs.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/memorysettingsstore.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <cstdio>

namespace {
int fail(const QString &why)
{
    std::fprintf(stderr, "inkwell_driver: %s\n", qPrintable(why));
    return 1;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return fail(QStringLiteral("usage: inkwell_driver PROGRAM_FOLDER"));
    SetProgramFolder(arguments[1]);

    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    InkwellCommands inkwell(settings, dialogs);
    Q2Vmain &window = inkwell.window();
    window.Load();
    window.newCommand();
    const QString path = window.documentPath();
    if (path.isEmpty())
        return fail(QStringLiteral("New made no document: ") + dialogs.messages.join(u'\n'));
    std::printf("document=%s\n", qPrintable(path));

    window.HtmFileOpen(path);
    QTest::keyClicks(window.srcBox(), QStringLiteral("installed"));
    dialogs.push(Dialogs::Answer::Yes);
    window.overwriteSave();
    if (!dialogs.messages.filter(QStringLiteral("書き込めません")).isEmpty())
        return fail(dialogs.messages.join(u'\n'));
    QFile saved(path);
    if (!saved.open(QIODevice::ReadOnly) || !saved.readAll().contains("installed"))
        return fail(QStringLiteral("the overwrite save did not reach ") + path);
    window.close();
    return 0;
}

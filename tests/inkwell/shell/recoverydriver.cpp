// A second run of the editor for the recovery test: opens the document, types unsaved edits,
// lets them reach the working copy (as F5 or the timer does), says "ready" and waits to be
// killed. Usage: recoverydriver DOCUMENT TEXT
#include "inkwell/commands.h"
#include "inkwell/shell/q2vmain.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/memorysettingsstore.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    InkwellCommands inkwell(settings, dialogs);
    Q2Vmain &window = inkwell.window();
    window.Load();
    window.HtmFileOpen(arguments[1]);
    QTest::keyClicks(window.srcBox(), arguments[2]);
    window.RrloadWab();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

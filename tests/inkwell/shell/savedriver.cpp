// Opens a document in the whole program, types a text at its start and overwrite-saves it, as a
// user would, offscreen. A test runs it as a child process so that it can be killed midway.
// Usage: savedriver PROGRAM_FOLDER DOCUMENT TEXT
// A failure armed through the fault library's variables (QUILL_FAULT_*) counts only the calls
// of the save itself: the variables are put aside at start and armed again just before it.
// Exits 0 when the save went through without a message, having printed "calls N": how many of
// the armed calls the save made; 1 (after saying why) otherwise.
#include "inkwell/commands.h"
#include "inkwell/shell/q2vmain.h"

#include "common/dialogs.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/memorysettingsstore.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>

#include <cstdio>

#include <dlfcn.h>
#include <unistd.h>

namespace {

const QString kAskOverwrite = QStringLiteral("ファイルを上書き保存します。");

int fail(const QString &why)
{
    std::fprintf(stderr, "savedriver: %s\n", qPrintable(why));
    return 1;
}

void armFault()
{
    if (auto arm = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "quill_fault_arm")))
        arm();
}

long faultCallsSeen()
{
    auto seen = reinterpret_cast<long (*)()>(dlsym(RTLD_DEFAULT, "quill_fault_seen"));
    return seen ? seen() : 0;
}

// Ends at once: the save is done, and tearing the web engine down takes longer than all of it.
[[noreturn]] void end(int code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing before the save may trip the fault, nor may the processes the preview starts.
    const QByteArray faultFolder = qgetenv("QUILL_FAULT_DIR");
    qunsetenv("QUILL_FAULT_DIR");
    armFault();

    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return fail(QStringLiteral("usage: savedriver PROGRAM_FOLDER DOCUMENT TEXT"));
    SetProgramFolder(arguments[1]);

    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    InkwellCommands inkwell(settings, dialogs);
    Q2Vmain &window = inkwell.window();
    window.Load();
    window.HtmFileOpen(arguments[2]);
    if (window.documentPath() != arguments[2])
        end(fail(QStringLiteral("the document did not open: ") + dialogs.messages.join(u'\n')));
    // Typed as a Japanese input method does: one committed string.
    QInputMethodEvent commit;
    commit.setCommitString(arguments[3]);
    QCoreApplication::sendEvent(window.srcBox(), &commit);

    dialogs.push(Dialogs::Answer::Yes);
    if (!faultFolder.isEmpty()) {
        qputenv("QUILL_FAULT_DIR", faultFolder);
        armFault();
    }
    window.overwriteSave();
    const long calls = faultCallsSeen();
    qunsetenv("QUILL_FAULT_DIR");
    armFault();

    if (dialogs.messages != QStringList{kAskOverwrite})
        end(fail(dialogs.messages.join(u'\n')));
    if (window.EditFrg())
        end(fail(QStringLiteral("the document still counts as changed")));
    std::printf("calls %ld\n", calls);
    end(0);
}

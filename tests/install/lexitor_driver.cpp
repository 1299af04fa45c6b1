// Adds a tag to dictionary slot 1 the way Lexitor does, for a program that lies in the given
// folder, so that a test can run Lexitor's logic against an installed layout without a window.
// Usage: lexitor_driver PROGRAM_FOLDER TAG
// Prints the data folders it found; exits 1, after saying why, when the tag was not saved.
#include "lexitor/dictionaryeditor.h"

#include "common/datafolders.h"
#include "common/dialogs.h"
#include "common/programfolder.h"
#include "tests/support/scripteddialogs.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
int fail(const QString &why)
{
    std::fprintf(stderr, "lexitor_driver: %s\n", qPrintable(why));
    return 1;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return fail(QStringLiteral("usage: lexitor_driver PROGRAM_FOLDER TAG"));
    SetProgramFolder(arguments[1]);
    const QString tag = arguments[2];
    const DataFolders folders = CurrentDataFolders();
    std::printf("shipped=%s\nuser=%s\n", qPrintable(folders.shipped), qPrintable(folders.user));

    ScriptedDialogs dialogs;
    DictionaryEditor editor(folders, dialogs);
    editor.start();
    if (editor.beginAdd(DictionaryEditor::TagsList).isEmpty())
        return fail(QStringLiteral("no tag can be added"));
    editor.add(DictionaryEditor::TagsList, tag);
    if (!dialogs.messages.isEmpty())
        return fail(dialogs.messages.join(u'\n'));

    // What a second start of either program reads.
    DictionaryEditor reopened(folders, dialogs);
    reopened.start();
    if (!reopened.entries(DictionaryEditor::TagsList).contains(tag))
        return fail(QStringLiteral("the tag is not there when the slot is read again"));
    return 0;
}

#pragma once

// The main window with a document open and typed into, the save commands run as the user runs
// them, and words for what a save left in each file; the fault library is preloaded.
#include "inkwell/shell/q2vmain.h"
#include "tests/inkwell/mainwindowfixture.h"
#include "tests/support/faultharness.h"
#include "tests/support/testfolders.h"

#include "common/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QProcess>
#include <QStatusBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// Failed expectations show texts as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The test program restarts once with the fault library preloaded; the restarted one finds it.
const bool kShimLoaded = RestartWithFaultLibrary(QUILL_FAULT_SHIM);

const QString kAskSave = QStringLiteral("変更を保存しますか。");
const QString kAskReplace = QStringLiteral("同名ファイルがあります。上書きしますか？");
const QString kAskOverwrite = QStringLiteral("ファイルを上書き保存します。");
const QString kCannotWrite = QStringLiteral("ファイルに書き込めませんでした。\n%1\n%2");
const QString kTyped = QStringLiteral("追記");

// About 1 KB of Shift_JIS with CR LF line ends: the document as it was before the edit.
inline QByteArray oldDocument()
{
    static const QByteArray bytes = [] {
        QString text = QStringLiteral("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" "
                                      "content=\"text/html; charset=Shift_JIS\">\r\n"
                                      "<title>保存の試験</title>\r\n</head>\r\n<body>\r\n");
        for (int line = 1; Cp932(text).size() < 1000; ++line)
            text += QStringLiteral("<p>%1行目：ｶﾀｶﾅと漢字の混じった文です。</p>\r\n").arg(line);
        return Cp932(text + QStringLiteral("</body>\r\n</html>\r\n"));
    }();
    return bytes;
}
// The document once kTyped has been typed at its start.
inline QByteArray newDocument()
{
    return Cp932(kTyped) + oldDocument();
}
// The backup left by an earlier save.
const QByteArray kPrevious = Cp932(QStringLiteral("<p>前回の保存</p>\r\n"));
// An existing file that Save As is told to replace.
const QByteArray kTargetOwn = Cp932(QStringLiteral("<p>上書きされる側</p>\r\n"));
// The file a symlink planted by someone else points at.
const QByteArray kVictim = "somebody else's file\n";

// What is at path, in words a failed expectation can show: "old", "new", "previous", "target",
// "victim" for those exact bytes, "absent", "symlink", "folder", or the size of other bytes.
inline std::string what(const QString &path)
{
    struct stat st;
    if (::lstat(NativePath(path).constData(), &st) != 0)
        return "absent";
    if (S_ISLNK(st.st_mode))
        return "symlink";
    if (S_ISDIR(st.st_mode))
        return "folder";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable";
    const QByteArray bytes = file.readAll();
    if (bytes == oldDocument())
        return "old";
    if (bytes == newDocument())
        return "new";
    if (bytes == kPrevious)
        return "previous";
    if (bytes == kTargetOwn)
        return "target";
    if (bytes == kVictim)
        return "victim";
    return "other bytes: " + std::to_string(bytes.size());
}

// The warning a failed write shows.
inline QString cannotWrite(const QString &file, const QString &reason)
{
    return kCannotWrite.arg(file, reason);
}

// Points the user's cache folder somewhere of the test's own while it lives.
class CacheFolder : public TestFolder
{
public:
    CacheFolder() : m_old(qgetenv("XDG_CACHE_HOME")) { qputenv("XDG_CACHE_HOME", NativePath(path())); }
    ~CacheFolder() { qputenv("XDG_CACHE_HOME", m_old); }

private:
    QByteArray m_old;
};

// The commands that write, run as the user runs them.
enum class Command { Refresh, Overwrite, SaveAsNew, SaveAsExisting, New };

struct SaveFaultTest : MainWindowFixture
{
    // A fresh window with doc.htm (oldDocument()) of folder open and kTyped typed into it.
    // BkMOKAdoc.htm holds kPrevious when previousBackup.
    void openAndType(const QString &folder, bool previousBackup = true)
    {
        writeFile(folder + "/doc.htm", oldDocument());
        if (previousBackup)
            writeFile(folder + "/BkMOKAdoc.htm", kPrevious);
        window.reset();
        dialogs.messages.clear();
        load();
        window->HtmFileOpen(folder + "/doc.htm");
        ASSERT_EQ(window->documentPath(), folder + "/doc.htm");
        type(kTyped);
        ASSERT_TRUE(window->EditFrg());
        ASSERT_EQ(window->boxText(), kTyped + window->Srcboxstr());
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    // Types text as a Japanese input method does: one committed string.
    void type(const QString &text)
    {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(window->srcBox(), &commit);
    }

    // Runs command, answering its questions as a user who goes on would; the questions it asks.
    // target is the file Save As is given.
    QStringList run(Command command, const QString &target = QString())
    {
        switch (command) {
        case Command::Refresh:
            window->RrloadWab();
            return {};
        case Command::Overwrite:
            dialogs.push(Dialogs::Answer::Yes);
            window->overwriteSave();
            return {kAskOverwrite};
        case Command::SaveAsNew:
            dialogs.push(target);
            window->saveAsCommand();
            return {};
        case Command::SaveAsExisting:
            dialogs.push(target);
            dialogs.push(Dialogs::Answer::Yes);
            window->saveAsCommand();
            return {kAskReplace};
        case Command::New:
            dialogs.push(Dialogs::Answer::No); // "変更を保存しますか。": go on without saving
            window->newCommand();
            return {kAskSave};
        }
        return {};
    }

    // The failed command left the document open and changed, with the typed text in the box.
    void expectEditsKept(const QString &document, const QString &boxText)
    {
        EXPECT_EQ(window->documentPath(), document);
        EXPECT_TRUE(window->EditFrg());
        EXPECT_EQ(window->boxText(), boxText);
        EXPECT_EQ(dialogs.pending(), 0);
    }
};

#include "tests/inkwell/mainwindowfixture.h"

#include <QPlainTextEdit>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QString kAskRestore = "前回の編集内容が残っています。復元しますか？";
const QString kOpenElsewhere =
    "このファイルは別のウィンドウで開かれています。そのウィンドウに切り替えますか？";

// Another run of the editor with the document open and unsaved edits in its working copy.
class SecondRun
{
public:
    SecondRun(const QString &document, const QString &text)
    {
        m_process.start(QStringLiteral(QUILL_RECOVERY_DRIVER), {document, text});
        m_ready = m_process.waitForStarted(10000) && m_process.waitForReadyRead(30000) &&
                  m_process.readAllStandardOutput().contains("ready");
    }
    ~SecondRun()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool ready() const { return m_ready; }
    // kill -9: no exit handler runs, the working copy stays behind.
    void crash()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    bool m_ready = false;
};

struct Recovery : MainWindowFixture
{
};

TEST_F(Recovery, aRunKilledWithUnsavedEdits_offersThemBack_aRunStillOpenDoesNot)
{
    const QByteArray original = Cp932("<p>元の文</p>\r\n");
    const QString page = docs.write("page.htm", original);
    SecondRun other(page, "unsaved ");
    ASSERT_TRUE(other.ready());
    ASSERT_EQ(docs.read("mokatmppage.htm"), Cp932("unsaved <p>元の文</p>\r\n"));

    // The other run is alive: opening the same document is no recovery. Asked whether to switch
    // to it, No opens the document with a working copy of its own.
    load();
    dialogs.push(Dialogs::Answer::No);
    window->HtmFileOpen(page);
    EXPECT_EQ(dialogs.messages, QStringList{kOpenElsewhere});
    EXPECT_EQ(docs.read("mokatmppage.htm"), Cp932("unsaved <p>元の文</p>\r\n"));
    dialogs.messages.clear();
    window.reset();

    // The other run is killed: its edits are offered; No keeps the document as it is on disk.
    SecondRun crashed(page, "edits ");
    ASSERT_TRUE(crashed.ready());
    crashed.crash();
    other.crash();
    dialogs.push(Dialogs::Answer::No);
    load();
    window->HtmFileOpen(page);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(kAskRestore + u'\n'));
    EXPECT_EQ(window->boxText(), "<p>元の文</p>\n");
    EXPECT_FALSE(window->EditFrg());
    window.reset();

    // Yes brings them back as unsaved edits; the file on disk is untouched until a save.
    SecondRun again(page, "restored ");
    ASSERT_TRUE(again.ready());
    again.crash();
    dialogs.messages.clear();
    dialogs.push(Dialogs::Answer::Yes);
    load();
    window->HtmFileOpen(page);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(kAskRestore + u'\n'));
    EXPECT_EQ(window->boxText(), "restored <p>元の文</p>\n");
    EXPECT_TRUE(window->EditFrg());
    EXPECT_EQ(docs.read("page.htm"), original);

    // A working copy that only lacks or has the final line break holds no edits.
    window.reset();
    dialogs.messages.clear();
    docs.write("mokatmppage.htm", Cp932("<p>元の文</p>"));
    load();
    window->HtmFileOpen(page);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace

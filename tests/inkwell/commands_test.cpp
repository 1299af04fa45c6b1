#include "inkwell/generators/fontform.h"
#include "inkwell/generators/tableform.h"
#include "inkwell/generators/tategakiform.h"
#include "inkwell/generators/wakuform.h"
#include "inkwell/shell/commandnames.h"
#include "tests/inkwell/mainwindowfixture.h"

#include "inkwell/preview/webform.h"
#include "inkwell/pagecheck/pagecheckform.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Commands : MainWindowFixture
{
};

TEST_F(Commands, everyInsertCommandOpensItsDialog_tableOkMarksTheDocumentModified)
{
    load();
    window->HtmFileOpen(docs.write("page.htm", "<p></p>"));
    InkwellCommands &commands = window.commands();
    const struct
    {
        QString command;
        std::function<QWidget *()> form;
    } cases[] = {
        {Names::mnTable, [&] { return commands.tableForm(); }},
        {Names::mnTxtBox, [&] { return commands.wakuForm(); }},
        {Names::mnFont, [&] { return commands.fontForm(); }},
        {Names::tatefrm, [&] { return commands.tategakiForm(); }},
    };
    for (const auto &c : cases) {
        QAction *action = window->action(c.command);
        ASSERT_TRUE(action) << c.command.toStdString();
        EXPECT_TRUE(action->isEnabled()) << c.command.toStdString();
        EXPECT_EQ(c.form(), nullptr) << c.command.toStdString();
        action->trigger();
        ASSERT_TRUE(c.form()) << c.command.toStdString();
        EXPECT_TRUE(c.form()->isVisible()) << c.command.toStdString();
    }

    EXPECT_FALSE(window->EditFrg());
    commands.tableForm()->findChild<QPushButton *>("Command1")->click();
    EXPECT_TRUE(window->boxText().contains("<TABLE"));
    EXPECT_TRUE(window->EditFrg());
}

// The new commands are in their menus, reachable by their keys, and each does its work on the
// open document as one step the user can undo.
TEST_F(Commands, theTextCommandsWorkOnTheBoxAndUndoInOneStep)
{
    load();
    window->show();
    window->HtmFileOpen(docs.write("page.htm", Cp932("＜ｐ　ｃｌａｓｓ＝＂ｎｏｔｅ＂＞ｶﾞｲﾄﾞ＜／ｐ＞\r\n")));
    window->srcBox()->setFocus();
    dialogs.push(Dialogs::Answer::Yes); // "N か所を修正します。"
    window->action(Names::mnFixMarkup)->trigger();
    EXPECT_EQ(window->boxText(), "<p class=\"note\">ｶﾞｲﾄﾞ</p>\n");
    window->action(Names::mnHalfKana)->trigger();
    EXPECT_EQ(window->boxText(), "<p class=\"note\">ガイド</p>\n");
    QTest::keyClick(window->srcBox(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window->srcBox(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->boxText(), "＜ｐ　ｃｌａｓｓ＝＂ｎｏｔｅ＂＞ｶﾞｲﾄﾞ＜／ｐ＞\n");

    // "ページのチェック" (Ctrl+Shift+C) checks the page; the command again checks anew.
    EXPECT_EQ(window->action(Names::mnPageCheck)->shortcut(), QKeySequence("Ctrl+Shift+C"));
    window->action(Names::mnPageCheck)->trigger();
    ASSERT_TRUE(window.commands().showPageCheck());
    EXPECT_TRUE(window.commands().showPageCheck()->isVisible());
}

// F1 on a desktop with no program to open pages shows the help page in the editor's own
// preview window.
TEST_F(Commands, helpWithoutADesktopOpener_showsInThePreview)
{
    program.write("QPhelp.htm", "<html><body>help</body></html>");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(docs.path())); // no xdg-open anywhere
    load();
    window->show();
    window->action(Names::mnShelp)->trigger();
    qputenv("PATH", path);
    ASSERT_TRUE(window->preview()->hasPage());
    EXPECT_EQ(window->preview()->pagePath(), program.file("QPhelp.htm"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // A page that is not there says so.
    window->action(Names::mnAbout)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("ページを開けませんでした。"))
        << dialogs.messages[0].toStdString();
}

} // namespace

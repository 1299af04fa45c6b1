#include "inkwell/generators/fontform.h"
#include "inkwell/generators/tableform.h"
#include "inkwell/generators/tategakiform.h"
#include "inkwell/generators/wakuform.h"
#include "inkwell/shell/commandnames.h"
#include "tests/inkwell/mainwindowfixture.h"

#include <QAction>
#include <QPushButton>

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

} // namespace

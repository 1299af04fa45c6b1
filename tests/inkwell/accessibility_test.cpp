/*
 * Opens the main window's tools through their menu commands and then inspects every visible
 * top-level window for controls without a name. The windows stay open together, so a single pass
 * at the end covers them all.
 */
#include "inkwell/shell/commandnames.h"
#include "tests/inkwell/mainwindowfixture.h"
#include "tests/support/unnamedcontrols.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Accessibility : MainWindowFixture
{
};

// A screen reader finds a name on every control of the main window and of each window its
// commands open.
TEST_F(Accessibility, everyControlOfTheWindowAndItsDialogsHasAName)
{
    load();
    window->show();
    window->HtmFileOpen(docs.write("page.htm", "<p></p>"));
    for (const QString &command :
         {Names::mnTable, Names::mnTxtBox, Names::mnFont, Names::tatefrm, Names::mnSerch, Names::mnSetting,
          Names::mnColPic, Names::mnPageCheck, Names::mnRuby}) {
        QAction *action = window->action(command);
        ASSERT_TRUE(action) << command.toStdString();
        action->trigger();
    }
    window->RrloadWab();
    QCoreApplication::processEvents();
    int looked = 0;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // Top-level widgets that exist but are not shown are left out of the check and of the
        // count.
        if (!top->isVisible())
            continue;
        ++looked;
        EXPECT_EQ(UnnamedControls(top).join('\n').toStdString(), "") << top->objectName().toStdString();
    }
    // Keeps the loop from passing because little was open: the main window and one window for each
    // of the nine commands make ten.
    EXPECT_GE(looked, 10);
}

} // namespace

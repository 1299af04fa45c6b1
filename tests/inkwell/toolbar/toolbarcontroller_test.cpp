/*
 * Runs each toolbar place against stub actions that log their own names, so a place can be seen to
 * run its command or nothing. The controller finds the actions by name through a callback, and its
 * buttons follow their enabled state. A click on the real tool button closes the test.
 */
#include "inkwell/toolbar/toolbarcontroller.h"

#include <QAction>
#include <QHash>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(Toolbar, dispatch_runsTheRepeatedCommand_othersDoNothing)
{
    QWidget window;
    auto *toolbar = new QToolBar(&window);
    QHash<QString, QAction *> actions;
    QStringList ran;
    for (const char *name : {"mnFnew", "mnOpen", "Command2", "mnuEditCopy", "mnuEditCut", "mnuEditPaste",
                             "mnTable", "mnTxtBox", "mnFont", "tatefrm", "mnColPic", "Command5"}) {
        auto *action = new QAction(&window);
        action->setObjectName(name);
        // The name is captured by value because the loop variable changes; it points to a string
        // literal, so it stays valid.
        QObject::connect(action, &QAction::triggered, [&ran, name] { ran << name; });
        actions.insert(name, action);
    }
    // A command whose part of the program is not there yet.
    actions.remove("tatefrm");
    // Disabled before the controller exists, so the controller has to take over the state it
    // finds, not just later changes.
    actions["mnTable"]->setEnabled(false);
    ToolbarController controller(toolbar, [&actions](const QString &name) { return actions.value(name); });

    struct Case
    {
        int index;
        QString ran;
    } cases[] = {
        {1, "mnFnew"},     {2, "mnOpen"},       {3, "Command2"}, {4, ""},          {5, "mnuEditCopy"},
        {6, "mnuEditCut"}, {7, "mnuEditPaste"}, {8, ""},         {9, ""},          {10, ""},
        {11, "mnTxtBox"},  {12, "mnFont"},      {13, ""},        {14, "mnColPic"}, {15, ""},
        {16, ""},          {17, "Command5"},    {18, ""},        {19, ""},         {20, ""}};
    for (const Case &c : cases) {
        ran.clear();
        // Without a button there is nothing to trigger, so the index goes straight to dispatch.
        if (QAction *button = controller.button(c.index))
            button->trigger();
        else
            controller.dispatch(c.index);
        EXPECT_EQ(ran.join(","), c.ran) << c.index;
    }
    // Place 10 is off because its action is disabled, place 13 because the lookup returned null
    // for its name. Triggering a disabled QAction does nothing, hence the empty results above.
    EXPECT_FALSE(controller.button(10)->isEnabled());
    EXPECT_FALSE(controller.button(13)->isEnabled());
    EXPECT_TRUE(controller.button(1)->isEnabled());
    EXPECT_EQ(controller.button(17)->toolTip(), "見る（Ｆ５）");
    EXPECT_EQ(controller.button(8)->toolTip(), "");
    actions["mnTable"]->setEnabled(true);
    EXPECT_TRUE(controller.button(10)->isEnabled());
    EXPECT_EQ(controller.button(1)->icon().pixmap(16, 16).size(), QSize(16, 16));

    // Clicking the real tool button works like the menu.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ran.clear();
    auto *toolButton = qobject_cast<QToolButton *>(toolbar->widgetForAction(controller.button(6)));
    ASSERT_NE(toolButton, nullptr);
    QTest::mouseClick(toolButton, Qt::LeftButton);
    EXPECT_EQ(ran, QStringList{"mnuEditCut"});
}

} // namespace

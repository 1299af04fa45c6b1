#include "inkwell/shell/q2vmain.h"
#include "tests/support/testfolders.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A main window over a temporary program folder, scripted dialogs and settings in memory.
struct MainWindowTest : ::testing::Test
{
    TestProgramFolder program;
    TestFolder docs;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    std::unique_ptr<Q2Vmain> window;

    Q2Vmain &open()
    {
        window = std::make_unique<Q2Vmain>(settings, dialogs);
        window->Load();
        return *window;
    }
};

TEST_F(MainWindowTest, controlsAndMenusCarryTheirNamesCaptionsAndShortcuts)
{
    Q2Vmain &w = open();
    EXPECT_EQ(w.windowTitle(), "Quillpad TextEditer");
    EXPECT_EQ(w.srcBox()->objectName(), "SrcBox");
    EXPECT_EQ(w.srcBox()->toPlainText(), "Open Html File\n");
    struct Control {
        const char *name, *caption;
    } controls[] = {{"RTFlabel", "Drop Htm File"}, {"image1", "C"}, {"Label2", ""}, {"SrcBoxLbl", ""}};
    for (const Control &c : controls) {
        auto *label = w.findChild<QLabel *>(c.name);
        ASSERT_TRUE(label) << c.name;
        EXPECT_EQ(label->text(), c.caption) << c.name;
    }
    struct Button {
        const char *name, *caption;
    } buttons[] = {{"Command5", "見る(F5)"}, {"Command2", "上書保存"}, {"Command4", "終了"}};
    for (const Button &b : buttons) {
        auto *button = w.findChild<QPushButton *>(b.name);
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), b.caption);
    }
    for (const char *name : {"Toolbar1", "Frame1", "List1", "pic1", "NewHtmlText", "NS"})
        EXPECT_TRUE(w.findChild<QWidget *>(name)) << name;
    EXPECT_FALSE(w.findChild<QCheckBox *>("NS")->isEnabled());

    struct Command {
        const char *name, *caption, *shortcut;
        bool enabled;
    } commands[] = {
        {"mnOpen", "開く(O)", "Ctrl+O", true},
        {"mnFnew", "新規", "Ctrl+N", true},
        {"mnSave", "名前を付けて保存", "", true},
        {"mnEnd", "終了", "", true},
        {"mnrecent1", "1-", "", false},
        {"mnrecent5", "5-", "", false},
        {"mnuEditCut", "切り取り(&T)", "Ctrl+X", false},
        {"mnuEditDSelectAll", "すべて選択(&A)", "Ctrl+A", false},
        {"mnTable", "表の挿入", "F7", false},
        {"tatefrm", "縦書き", "F2", false},
        {"mncoldsp", "色分け表示する ", "F11", false},
        {"mnFS1", "9", "", false},
        {"mnAsist2", "辞書2( i-MODE)", "", true},
        {"mnAbout", "バージョン情報(M)", "Ctrl+M", false},
    };
    for (const Command &c : commands) {
        QAction *action = w.action(c.name);
        ASSERT_TRUE(action) << c.name;
        EXPECT_EQ(action->text(), c.caption) << c.name;
        EXPECT_EQ(action->shortcut().toString(), c.shortcut) << c.name;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.name;
    }
    EXPECT_FALSE(w.action("mnuEditUndo")->isVisible());
    EXPECT_FALSE(w.action("drgmode")->isVisible());
    for (const char *name : {"mnFile", "mnuEdit", "mnInsert", "view", "doing", "mnHelp", "mnFS", "mnAsistm"})
        EXPECT_TRUE(w.menu(name)) << name;
}

} // namespace

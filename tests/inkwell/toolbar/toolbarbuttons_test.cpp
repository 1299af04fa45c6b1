/*
 * Pins the order of the toolbar's twenty places, counted from 1, and which of them name a command.
 */
#include "inkwell/toolbar/toolbarbuttons.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(ToolbarButtons, twentyPlacesWithTheirTooltipsAndCommands)
{
    QStringList tooltips, targets;
    for (const ToolbarButton &b : ToolbarButtons()) {
        tooltips << b.tooltip;
        targets << b.target;
    }
    EXPECT_EQ(
        tooltips,
        (QStringList{"新規", "開く", "保存",         "",         "コピー",     "カット",     "ペースト",
                     "",     "",     "表の挿入",     "囲み文書", "文字の装飾", "縦書き挿入", "カラーコード",
                     "",     "",     "見る（Ｆ５）", "",         "",           "終了"}));
    EXPECT_EQ(ToolbarTarget(1), "mnFnew");
    EXPECT_EQ(ToolbarTarget(17), "Command5");
    // 0 and 21 lie just outside the table and must give an empty name too. Place 20 has a tooltip
    // but no command.
    for (int none : {0, 4, 8, 9, 15, 16, 18, 19, 20, 21})
        EXPECT_EQ(ToolbarTarget(none), "") << none;
}

} // namespace

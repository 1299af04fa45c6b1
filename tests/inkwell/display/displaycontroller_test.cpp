/*
 * Triggers the items of an attached font size menu and checks the box's point size and the check
 * marks after each.
 */
#include "inkwell/display/displaycontroller.h"

#include "tests/inkwell/display/displayfixture.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

TEST(FontSizeMenu, choosingAnItem_checksOnlyIt_andSizesTheBox)
{
    DisplayFixture f;
    QList<QAction *> items;
    for (const char *caption : {"8", "9", "11", "13"})
        items << new QAction(caption, &f.box);
    f.display.attachFontSizeMenu(items);
    // Nothing is stored, so the size starts at the default 9, the second item.
    EXPECT_TRUE(items[1]->isChecked());
    struct Case
    {
        int item, points;
    } cases[] = {{3, 13}, {0, 8}, {2, 11}, {1, 9}};
    for (const Case &c : cases) {
        items[c.item]->trigger();
        EXPECT_EQ(f.box.font().pointSize(), c.points);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(items[i]->isChecked(), i == c.item);
    }
}

} // namespace

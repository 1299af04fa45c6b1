/*
 * Checks the five fixed-width rows of the shortcut list, and that it widens and takes the focus
 * when the pointer enters, then narrows and gives the focus back to the text box on a key press.
 */
#include "inkwell/toolbar/shortcutlist.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ShortcutList, fiveRowsExactly_popsOutAndBack)
{
    const QStringList rows = ShortcutListRows();
    ASSERT_EQ(rows.size(), 5);
    const int lengths[] = {31, 43, 48, 43, 40};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows[i].size(), lengths[i]) << i;

    QWidget window;
    window.resize(600, 400);
    auto *box = new QPlainTextEdit(&window);
    box->setGeometry(0, 24, 590, 370);
    auto *list = new QListWidget(&window);
    list->setGeometry(16, 330, 17, 64);
    new ShortcutListController(list, box);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    box->setFocus();
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(2)->text(), "     F4          F5         F3         Ctl+C    ");

    QTest::mouseMove(list->viewport(), QPoint(5, 5));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(list, &enter);
    // At 15 twips per pixel, 3400 / 15 = 226.67 rounds to 227, and the narrow width 250 / 15 =
    // 16.67 rounds to 17.
    EXPECT_EQ(list->width(), 227); // 3400 twips
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->hasFocus());

    // Down closes the list instead of moving in it, so the row stays 0.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(list->width(), 17); // 250 twips
    EXPECT_EQ(list->currentRow(), 0);
}

} // namespace

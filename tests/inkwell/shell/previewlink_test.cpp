// The preview following the caret in the editor put together: the caret resting in the box, edits
// made since the last refresh, a refresh, Ctrl+click in the preview and the option in the menu.
#include "inkwell/preview/webform.h"
#include "inkwell/shell/commandnames.h"
#include "inkwell/shell/settingskeys.h"
#include "tests/inkwell/html/samplepages.h"
#include "tests/inkwell/mainwindowfixture.h"
#include "tests/inkwell/preview/pageprobe.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

struct PreviewLinkTest : MainWindowFixture
{
    // Puts the caret at position in the box, as a click there does.
    void placeCaret(qsizetype position)
    {
        QTextCursor cursor = window->srcBox()->textCursor();
        cursor.setPosition(int(position));
        window->srcBox()->setTextCursor(cursor);
    }
    QString boxText() const { return window->srcBox()->toPlainText(); }
    bool hasFocus() const { return QApplication::focusWidget() == window->srcBox(); }
};

TEST_F(PreviewLinkTest, thePreviewFollowsTheCaretThroughEditsAndRefreshes_andACtrlClickBringsItBack)
{
    const QString text = LongTablePage(3000);
    Q2Vmain &w = load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.HtmFileOpen(docs.write("list.htm", Cp932(text)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxText() == text; }, kWait));
    w.srcBox()->setFocus();
    QTest::keyClick(w.srcBox(), Qt::Key_F5);
    webform &form = *w.preview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowView(form, 3000).viewHeight > 0; }, kWait));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // Rows 1 to 1000 deleted in the box, not yet refreshed: the box's row 1500 is the preview's 2500.
    QTextCursor cursor = w.srcBox()->textCursor();
    cursor.setPosition(int(rowStart(text, 1)));
    cursor.setPosition(int(rowStart(text, 1001)), QTextCursor::KeepAnchor);
    w.srcBox()->setTextCursor(cursor);
    QTest::keyClick(w.srcBox(), Qt::Key_Delete);
    ASSERT_EQ(rowStart(boxText(), 1500), rowStart(text, 2500) - (rowStart(text, 1001) - rowStart(text, 1)));

    placeCaret(boxText().indexOf(QStringLiteral("項目2500")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowView(form, 2500).inView(); }, kWait));
    EXPECT_TRUE(outlined(form));
    EXPECT_TRUE(hasFocus());

    // Ctrl+click on the third cell of that row: the caret goes to its start tag in the box as it is.
    placeCaret(0);
    clickPage(form, centreOf(form, "tr:nth-child(2500) > td:nth-child(3)"), Qt::LeftButton,
              Qt::ControlModifier);
    const qsizetype thirdCell =
        boxText().indexOf(QStringLiteral("<TD>"), boxText().indexOf(QStringLiteral("項目2500")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.srcBox()->textCursor().position() == thirdCell; }, kWait));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasFocus(); }, kWait));

    // A refresh gives the preview the edited text: the caret's row is its row 1500 now.
    QTest::keyClick(w.srcBox(), Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rowView(form, 2000).viewHeight > 0 && rowView(form, 2500).viewHeight == 0; }, kWait));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowView(form, 1500).inView(); }, kWait));
    EXPECT_EQ(evaluate(form, "document.querySelectorAll('tr')[1499].cells[1].textContent").toString(),
              "項目2500");
    EXPECT_TRUE(hasFocus());

    // Following turned off in the menu: the caret moves, the preview stays, and the choice is kept.
    QAction *follow = w.action(Names::mnFollowCaret);
    ASSERT_TRUE(follow && follow->isChecked());
    follow->trigger();
    const double scrolled = rowView(form, 1500).scrollY;
    placeCaret(rowStart(boxText(), 10));
    QTest::qWait(1000);
    EXPECT_EQ(rowView(form, 1500).scrollY, scrolled);
    EXPECT_FALSE(settings.flag(SettingsKeys::kMainSection, SettingsKeys::kFollowCaret, true));
}

} // namespace

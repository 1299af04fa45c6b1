#include "inkwell/display/displaycontroller.h"
#include "inkwell/display/sourcehighlighter.h"
#include "tests/inkwell/mainwindowfixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Tags and attribute values on the box's default pale green.
const QColor kTagColour(128, 0, 128);
const QColor kValueColour(0, 90, 200);

struct ColouringTest : MainWindowFixture
{
    Q2Vmain &open()
    {
        load();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    QString samplePage()
    {
        QFile sample(qEnvironmentVariable("QUILL_SOURCE_DIR") + "/samples/sample.htm");
        EXPECT_TRUE(sample.open(QIODevice::ReadOnly));
        return docs.write("sample.htm", sample.readAll());
    }

    SourceHighlighter *highlighter() const { return window.commands().display()->highlighter(); }

    // Lets the page load and the idle time colour what waits (or take the colours off).
    void colourAll()
    {
        QElapsedTimer timer;
        timer.start();
        while ((highlighter()->hasPending() || window->isLoadingText()) && timer.elapsed() < 10000)
            QCoreApplication::processEvents();
        // What the last slice left for later.
        QCoreApplication::processEvents();
    }

    // The colour the box shows the text at position in, or an invalid colour for its own.
    QColor colourAt(int position) const
    {
        const QTextBlock block = window->srcBox()->document()->findBlock(position);
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            const int offset = position - block.position();
            if (offset >= range.start && offset < range.start + range.length)
                return range.format.foreground().color();
        }
        return QColor();
    }

    QColor colourOf(const QString &text, int offset = 0) const
    {
        const int at = window->srcBox()->toPlainText().indexOf(text);
        EXPECT_GE(at, 0) << text.toStdString();
        return colourAt(at + offset);
    }

    int colouredBlocks() const
    {
        int count = 0;
        for (QTextBlock b = window->srcBox()->document()->begin(); b.isValid(); b = b.next())
            count += b.layout()->formats().isEmpty() ? 0 : 1;
        return count;
    }
};

TEST_F(ColouringTest, f11ColoursTheSamplePage_f11AgainTakesTheColoursAway_theChoiceIsStored)
{
    Q2Vmain &w = open();
    QAction *command = w.action("mncoldsp");
    EXPECT_TRUE(command->isEnabled());
    EXPECT_TRUE(command->isCheckable());
    // A first start shows the page as the design does: uncoloured.
    EXPECT_FALSE(command->isChecked());
    w.HtmFileOpen(samplePage());
    colourAll();
    EXPECT_EQ(colouredBlocks(), 0);

    QTest::keyClick(w.srcBox(), Qt::Key_F11);
    EXPECT_TRUE(command->isChecked());
    EXPECT_EQ(settings.value("Q2Vmain", "coldsp", ""), "True");
    colourAll();
    EXPECT_EQ(colourOf("<TITLE>"), kTagColour);
    EXPECT_EQ(colourOf("</TITLE>", 7), kTagColour);
    EXPECT_EQ(colourOf("\"1\""), kValueColour);
    EXPECT_EQ(colourOf("BORDER"), colourOf("BGCOLOR"));
    EXPECT_NE(colourOf("BORDER"), kTagColour);
    EXPECT_EQ(colourOf("&lt;"), colourOf("&lt;", 3));
    EXPECT_NE(colourOf("&lt;"), kTagColour);
    // The text between tags keeps the box's colour.
    EXPECT_FALSE(colourOf("<H1>", 4).isValid());

    QTest::keyClick(w.srcBox(), Qt::Key_F11);
    EXPECT_FALSE(command->isChecked());
    colourAll();
    EXPECT_EQ(colouredBlocks(), 0);
    EXPECT_EQ(settings.value("Q2Vmain", "coldsp", ""), "False");
}

TEST_F(ColouringTest, storedOn_coloursFromTheStart_andWhatIsTyped)
{
    settings.setValue("Q2Vmain", "coldsp", "True");
    Q2Vmain &w = open();
    EXPECT_TRUE(w.action("mncoldsp")->isChecked());
    w.HtmFileOpen(docs.write("page.htm", "<P>日本語</P>\r\n"));
    colourAll();
    EXPECT_EQ(colourOf("<P>"), kTagColour);
    QTextCursor cursor = w.srcBox()->textCursor();
    cursor.movePosition(QTextCursor::End);
    w.srcBox()->setTextCursor(cursor);
    QTest::keyClicks(w.srcBox(), "<BR>");
    EXPECT_EQ(colourOf("<BR>", 3), kTagColour);
}

// Colouring changes how the text looks, not the text: it is no edit to the window, so it does
// not end the font dialog's UnDo or restart the live preview's pause.
TEST_F(ColouringTest, colouringIsNoEdit)
{
    Q2Vmain &w = open();
    w.HtmFileOpen(samplePage());
    QTest::keyClicks(w.srcBox(), "x");
    ASSERT_TRUE(w.EditFrg());
    QSignalSpy edits(&w, &Q2Vmain::srcBoxChanged);
    QTest::keyClick(w.srcBox(), Qt::Key_F11);
    colourAll();
    QTest::keyClick(w.srcBox(), Qt::Key_F11);
    colourAll();
    EXPECT_EQ(edits.count(), 0);
    QTest::keyClicks(w.srcBox(), "y");
    EXPECT_EQ(edits.count(), 1);
}

TEST_F(ColouringTest, aDocumentTooLongToColour_staysUncoloured_andTheStatusBarSaysWhy)
{
    settings.setValue("Q2Vmain", "coldsp", "True");
    Q2Vmain &w = open();
    QByteArray page = "<HTML><BODY>\r\n";
    while (page.size() <= SourceHighlighter::kLargestDocument * 11 / 10)
        page += "<P CLASS=\"x\">line of text</P>\r\n";
    w.HtmFileOpen(docs.write("long.htm", page));
    colourAll();
    EXPECT_TRUE(highlighter()->isSuspended());
    EXPECT_EQ(colouredBlocks(), 0);
    EXPECT_TRUE(w.statusBar()->currentMessage().contains("色分け"))
        << w.statusBar()->currentMessage().toStdString();
    // Still on: a short page is coloured again.
    EXPECT_TRUE(w.action("mncoldsp")->isChecked());
    w.HtmFileOpen(samplePage());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !highlighter()->isSuspended(); }));
    colourAll();
    EXPECT_EQ(colourOf("<TITLE>"), kTagColour);
}

} // namespace

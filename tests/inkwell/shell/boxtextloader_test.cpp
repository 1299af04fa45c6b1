/*
 * Checks that a long text goes into a text box in parts: a first part of whole lines at once, the
 * rest from the event loop. The loader is given small limits, so a text of twenty lines is still
 * loading when load returns. The tests then let it run out, press a key in the middle, ask it to
 * finish, or load another text over it, and compare the box with the full text.
 */
#include "inkwell/shell/boxtextloader.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Twenty numbered lines, with a character outside the basic plane and a no-break space in each.
QString Lines(const QString &tag)
{
    QString text;
    // The first ten lines have 10 UTF-16 units each and the others 11, 210 in all, against a first
    // part of at most 30.
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("%1 %2 \U00020B9F\u00A0日本\n").arg(tag).arg(i);
    return text;
}

QString BoxText(const QPlainTextEdit &box)
{
    // toPlainText would turn the no-break spaces into ordinary ones and hide a loss; the raw text
    // keeps them but separates lines with U+2029.
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

struct BoxTextLoaderTest : ::testing::Test
{
    QPlainTextEdit box;
    // Small parts, so that a short text takes many slices.
    BoxTextLoader loader{&box, 30, 50};

    void waitUntilLoaded()
    {
        loader.startSlices();
        // The count is limited so that a loader that never ends fails the test and does not hang
        // it.
        for (int i = 0; i < 1000 && loader.isLoading(); ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(BoxTextLoaderTest, firstPartAtOnce_restFromTheEventLoop_exactlyTheText)
{
    const QString text = Lines("a");
    QSignalSpy finished(&loader, &BoxTextLoader::finished);
    loader.load(text);
    EXPECT_TRUE(loader.isLoading());
    const QString shown = BoxText(box);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_LE(shown.size(), 30);
    EXPECT_TRUE(text.startsWith(shown) && shown.endsWith(u'\n')) << shown.toStdString(); // whole lines
    EXPECT_FALSE(box.document()->isUndoAvailable());

    waitUntilLoaded();
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(BoxText(box), text);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(box.document()->isUndoAvailable()); // loading is no edit to undo
}

TEST_F(BoxTextLoaderTest, aKeyWhileLoading_firstCompletesTheText_andTheEditCanBeUndone)
{
    const QString text = Lines("a");
    box.show();
    loader.load(text);
    box.moveCursor(QTextCursor::Start);
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_FALSE(loader.isLoading());
    // The x stands before the complete text, so the rest was loaded before the key took effect.
    EXPECT_EQ(BoxText(box), "x" + text);
    box.undo();
    EXPECT_EQ(BoxText(box), text);
}

TEST_F(BoxTextLoaderTest, finishOnDemand_andANewTextReplacesOneStillLoading)
{
    loader.load(Lines("a"));
    loader.finish();
    EXPECT_EQ(BoxText(box), Lines("a"));

    loader.load(Lines("a"));
    loader.load(Lines("b"));
    waitUntilLoaded();
    EXPECT_EQ(BoxText(box), Lines("b"));

    loader.load("short"); // fits the first part: nothing left to do
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(BoxText(box), "short");
}

} // namespace

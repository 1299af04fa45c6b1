/*
 * Checks that applyEdits changes the source box in place, as one undo step, without disturbing the
 * caret, selection or scroll position. Each edit gives a start, a length and a replacement, with
 * starts counted in the text before any edit and listed in ascending order. The tests set a text,
 * place the caret with Select, apply the edits and compare the result, then mostly undo once and
 * expect the first text back.
 */
#include "inkwell/shell/sourceeditor.h"

#include "tests/support/testsourceeditor.h"

#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The first setPosition moves both ends of the selection and the second only the caret, so an
// anchor greater than position gives a backwards selection. textCursor() returns a copy, which has
// no effect until it is set back.
void Select(QPlainTextEdit *box, int anchor, int position)
{
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

TEST(ApplyEdits, editsInPlace_oneUndoStep_selectionFollowsItsCharacters)
{
    struct Case
    {
        const char *name;
        QString text;
        QList<TextEdit> edits;
        int anchor, position;
        QString expected;
        int expectedAnchor, expectedPosition;
    } cases[] = {
        {"an edit after the caret leaves it", "<p>abc</p>", {{6, 4, "</div>"}}, 3, 3, "<p>abc</div>", 3, 3},
        {"an edit before the caret moves it by the change",
         "<p>abc</p>",
         {{0, 3, "<div>"}},
         6,
         6,
         "<div>abc</p>",
         8,
         8},
        {"a selection keeps its characters",
         "＜ｂ＞太字＜／ｂ＞",
         {{0, 3, "<b>"}, {5, 4, "</b>"}},
         3,
         5,
         "<b>太字</b>",
         3,
         5},
        {"a backwards selection stays backwards",
         "ab cd ef",
         {{0, 2, "A"}, {6, 2, "EEE"}},
         5,
         3,
         "A cd EEE",
         4,
         2},
        {"neighbouring edits", "ｱｲｳ", {{0, 1, "ア"}, {1, 1, "イ"}, {2, 1, "ウ"}}, 3, 3, "アイウ", 3, 3},
        {"an insertion at the caret goes after it", "<p></p>", {{3, 0, "text"}}, 3, 3, "<p>text</p>", 3, 3},
        {"a caret inside a replaced run goes to its end",
         "<p>old</p>",
         {{3, 3, "newer"}},
         4,
         4,
         "<p>newer</p>",
         8,
         8},
        {"line breaks", "a\nb\nc", {{1, 1, "<br>\n"}, {3, 1, ""}}, 5, 5, "a<br>\nbc", 8, 8},
    };
    for (const Case &c : cases) {
        TestSourceEditor editor;
        QPlainTextEdit *box = editor.srcBox();
        editor.setText(c.text);
        // With the history emptied here, one undo that restores the text and leaves nothing more
        // to undo proves that the edits formed exactly one step.
        box->document()->clearUndoRedoStacks();
        Select(box, c.anchor, c.position);

        editor.applyEdits(c.edits);

        EXPECT_EQ(editor.boxText(), c.expected) << c.name;
        // Positions shift by the change in length before them. Replacing three characters with
        // five ahead of a caret at 6 puts it at 8, and a caret at 4 inside the run from 3 to 6
        // goes to 3 + 5 = 8.
        EXPECT_EQ(box->textCursor().anchor(), c.expectedAnchor) << c.name;
        EXPECT_EQ(box->textCursor().position(), c.expectedPosition) << c.name;
        EXPECT_EQ(editor.changes, 1) << c.name;
        box->undo();
        EXPECT_EQ(editor.boxText(), c.text) << c.name;
        EXPECT_FALSE(box->document()->isUndoAvailable()) << c.name;
    }
}

TEST(ApplyEdits, undo_putsTheCaretBackWhereItWas)
{
    const QString text = "<p>ｶﾅ</p>\n<p>本文</p>\n<p>ｶﾅ</p>";
    // The replaced runs cover 3 to 5 and 23 to 25, and the whole text is 29 characters long.
    const QList<TextEdit> edits = {{3, 2, "カナ"}, {23, 2, "カナ"}};
    // Before, between and after the edits.
    for (const int caret : {1, 14, 29}) {
        TestSourceEditor editor;
        QPlainTextEdit *box = editor.srcBox();
        editor.setText(text);
        Select(box, caret, caret);
        editor.applyEdits(edits);
        // An undo on its own would leave the caret at the text it restored, so the earlier
        // position has to be brought back deliberately.
        box->undo();
        EXPECT_EQ(editor.boxText(), text);
        EXPECT_EQ(box->textCursor().position(), caret);
    }
}

TEST(ApplyEdits, noEdits_changeNothingAndAddNoUndoStep)
{
    TestSourceEditor editor;
    editor.setText("<p>abc</p>");
    editor.srcBox()->document()->clearUndoRedoStacks();
    editor.applyEdits({});
    EXPECT_EQ(editor.changes, 0);
    EXPECT_FALSE(editor.srcBox()->document()->isUndoAvailable());
}

TEST(ApplyEdits, theViewStaysWhereItWas_evenWhenTheCaretIsOutOfIt)
{
    TestSourceEditor editor;
    QPlainTextEdit *box = editor.srcBox();
    // Without wrapping, the long lines run past the right edge, which gives the horizontal scroll
    // bar a range to move in.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor.owner()->resize(300, 200);
    box->resize(300, 200);
    editor.owner()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.owner()));
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("＜ｐ＞line %1 with enough text to pass the right edge of the box＜／ｐ＞")
                     .arg(i);
    editor.setText(lines.join(u'\n'));
    // The caret far below, the view scrolled down and right away from it.
    const int caret = int(editor.boxText().size()) - 5;
    Select(box, caret, caret);
    box->verticalScrollBar()->setValue(150);
    box->horizontalScrollBar()->setValue(40);
    // The values are read back because a scroll bar limits what it is given to its range. If both
    // were still 0, the later comparisons would prove nothing.
    const int down = box->verticalScrollBar()->value();
    const int right = box->horizontalScrollBar()->value();
    ASSERT_GT(down, 0);
    ASSERT_GT(right, 0);

    // An edit on every line, above, in and below the view.
    QList<TextEdit> edits;
    qsizetype start = 0;
    for (const QString &line : lines) {
        // Each edit swaps three full-width characters for three plain ones, so the caret's
        // position does not change. The start advances by the line's length plus one for the line
        // break.
        edits.append({start, 3, QStringLiteral("<p>")});
        start += line.size() + 1;
    }
    editor.applyEdits(edits);

    EXPECT_TRUE(editor.boxText().startsWith("<p>line 0 "));
    EXPECT_EQ(box->verticalScrollBar()->value(), down);
    EXPECT_EQ(box->horizontalScrollBar()->value(), right);
    EXPECT_EQ(box->textCursor().position(), caret);
    box->undo();
    EXPECT_EQ(editor.boxText(), lines.join(u'\n'));
}

} // namespace

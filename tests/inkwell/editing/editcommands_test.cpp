/*
 * Runs the clipboard and selection commands on a real QPlainTextEdit and the application's
 * clipboard. A table gives the selection and clipboard before each command, and the text and
 * clipboard it must leave.
 */
#include "inkwell/editing/editcommands.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// The first call drops the old selection and sets the anchor, the second moves only the caret;
// equal positions select nothing.
void select(QPlainTextEdit &box, int from, int to)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

TEST(EditCommands, clipboardCommandsOnTheBox)
{
    QClipboard *clipboard = QApplication::clipboard();
    struct Case
    {
        const char *name;
        void (*command)(QPlainTextEdit *);
        QString clipboardBefore;
        int from, to;
        QString expectedText, expectedClipboard;
    } cases[] = {
        {"cut", EditCut, "old", 1, 3, "a<p>", "bc"},
        {"cut nothing", EditCut, "old", 2, 2, "abc<p>", ""},
        {"copy", EditCopy, "old", 0, 2, "abc<p>", "ab"},
        {"copy nothing", EditCopy, "old", 4, 4, "abc<p>", ""},
        {"paste", EditPaste, "X\r\nY", 1, 3, "aX\nY<p>", "X\r\nY"},
        {"paste empty clipboard", EditPaste, "", 1, 3, "a<p>", ""},
        {"paste empty clipboard, nothing selected", EditPaste, "", 1, 1, "abc<p>", ""},
    };
    for (const Case &c : cases) {
        QPlainTextEdit box;
        box.setPlainText("abc<p>");
        select(box, c.from, c.to);
        if (c.clipboardBefore.isEmpty())
            clipboard->clear();
        else
            clipboard->setText(c.clipboardBefore);
        int changes = 0;
        // Connected after the setup, so only the command's own changes count.
        QObject::connect(&box, &QPlainTextEdit::textChanged, [&changes] { ++changes; });
        c.command(&box);
        EXPECT_EQ(box.toPlainText(), c.expectedText) << c.name;
        EXPECT_EQ(clipboard->text(), c.expectedClipboard) << c.name;
        EXPECT_EQ(changes > 0, box.toPlainText() != "abc<p>") << c.name;
    }
}

TEST(EditCommands, selectAll_caretAtStart_wholeTextSelected)
{
    QPlainTextEdit box;
    box.setPlainText("one\ntwo");
    EditSelectAll(&box);
    EXPECT_EQ(box.textCursor().selectionStart(), 0);
    // The caret is at the start, so the anchor is at 7, the end.
    EXPECT_EQ(box.textCursor().position(), 0);
    EXPECT_EQ(box.textCursor().selectionEnd(), 7);
}

} // namespace

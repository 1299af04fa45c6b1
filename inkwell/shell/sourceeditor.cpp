#include "inkwell/shell/sourceeditor.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

void ApplyEditsToBox(QPlainTextEdit *box, const QList<TextEdit> &edits)
{
    if (edits.isEmpty())
        return;
    const QTextCursor before = box->textCursor();
    const qsizetype anchor = MapThroughEdits(edits, before.anchor());
    const qsizetype position = MapThroughEdits(edits, before.position());
    const int scrolledDown = box->verticalScrollBar()->value();
    const int scrolledRight = box->horizontalScrollBar()->value();

    // Neighbouring edits become one replacement: a run of fixed characters is one change.
    QList<TextEdit> runs;
    for (const TextEdit &edit : edits) {
        if (!runs.isEmpty() && runs.last().start + runs.last().length == edit.start) {
            runs.last().length += edit.length;
            runs.last().text += edit.text;
        } else {
            runs.append(edit);
        }
    }

    QTextCursor cursor(box->document());
    // Started at the caret, so that undoing the edits puts the caret back there.
    cursor.setPosition(before.position());
    cursor.beginEditBlock();
    // From the end, so that the offsets of the edits still to make stay true.
    for (auto edit = runs.crbegin(); edit != runs.crend(); ++edit) {
        cursor.setPosition(int(edit->start));
        cursor.setPosition(int(edit->start + edit->length), QTextCursor::KeepAnchor);
        cursor.insertText(edit->text);
    }
    cursor.endEditBlock();

    QTextCursor after = box->textCursor();
    after.setPosition(int(anchor));
    after.setPosition(int(position), QTextCursor::KeepAnchor);
    box->setTextCursor(after);
    box->verticalScrollBar()->setValue(scrolledDown);
    box->horizontalScrollBar()->setValue(scrolledRight);
}

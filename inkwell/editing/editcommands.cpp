#include "inkwell/editing/editcommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// The selection as plain text with "\n" line breaks (the box keeps paragraph separators).
QString selectedText(const QPlainTextEdit *box)
{
    QString text = box->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace

void EditCut(QPlainTextEdit *box)
{
    if (!box)
        return;
    QGuiApplication::clipboard()->setText(selectedText(box));
    QTextCursor cursor = box->textCursor();
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
        box->setTextCursor(cursor);
    }
}

void EditCopy(QPlainTextEdit *box)
{
    if (box)
        QGuiApplication::clipboard()->setText(selectedText(box));
}

void EditPaste(QPlainTextEdit *box)
{
    if (!box)
        return;
    QTextCursor cursor = box->textCursor();
    QString text = QGuiApplication::clipboard()->text();
    // One line break per CR LF, as the box counts it.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.isEmpty() && !cursor.hasSelection())
        return;
    cursor.insertText(text);
    box->setTextCursor(cursor);
}

void EditSelectAll(QPlainTextEdit *box)
{
    if (!box)
        return;
    // The caret stands at offset 0 with the whole text selected after it.
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

#pragma once

#include "inkwell/html/textedits.h"

#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

class Dialogs;
class QWidget;
class SettingsStore;

// A property that is true on the box's document while something changes only how its text
// looks (the colouring): the change notices the box sends meanwhile are no edit.
inline constexpr char kFormatPassProperty[] = "formatPass";

// Makes edits, given in offsets of the box text, in the box as one undo step, each in its place
// rather than by replacing the whole text, so that a long page stays quick and the undo history
// small. The caret and the selection stay on the characters they were on (moved by the length
// changes before them) and the view does not scroll. The box sees an edit like any other.
void ApplyEditsToBox(QPlainTextEdit *box, const QList<TextEdit> &edits);

// Replaces the box's selection with text, or inserts it at the caret when nothing is selected:
// one undo step, the caret after the inserted text. The box's change handling sees it like any
// edit, so the document is marked modified.
inline void ReplaceBoxSelection(QPlainTextEdit *box, const QString &text)
{
    QTextCursor cursor = box->textCursor();
    cursor.insertText(text);
    box->setTextCursor(cursor);
}

// Up to length characters of the box before the caret, line breaks as "\n".
inline QString BoxTextBeforeCaret(const QPlainTextEdit *box, qsizetype length)
{
    const int caret = box->textCursor().selectionStart();
    QTextCursor cursor(box->document());
    cursor.setPosition(int(qMax<qint64>(0, caret - length)));
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

// The box text up to reach characters either side of the caret's selection start, line breaks
// as "\n"; caretInText is where that caret stands in it. What needs only the caret's
// neighbourhood takes it without a copy of the whole document.
inline QString BoxTextAroundCaret(const QPlainTextEdit *box, qsizetype reach, qsizetype *caretInText)
{
    const int caret = box->textCursor().selectionStart();
    const int from = int(qMax<qint64>(0, caret - reach));
    const int end = box->document()->characterCount() - 1; // the last paragraph's end is no text
    QTextCursor cursor(box->document());
    cursor.setPosition(from);
    cursor.setPosition(int(qMin<qint64>(end, caret + reach)), QTextCursor::KeepAnchor);
    *caretInText = caret - from;
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

// The open document's source box as the dialogs, popups and commands use it. The main window
// implements it; tests put a box of their own behind it.
class SourceEditor
{
public:
    virtual ~SourceEditor() = default;

    // The box that holds the document.
    virtual QPlainTextEdit *srcBox() const = 0;
    // The whole box text with "\n" line breaks, every character as typed.
    virtual QString boxText() const = 0;
    // Writes the box into the working copy and refreshes the preview.
    virtual void RrloadWab() = 0;
    virtual SettingsStore &settings() const = 0;
    virtual Dialogs &dialogs() const = 0;
    // The window that tool windows belong to and take their icon from.
    virtual QWidget *owner() const = 0;
    // A passing note for the user in the status line ("wrapped to the top", "not found").
    virtual void showNote(const QString &text) = 0;

    // The one way edits reach the document: edits in offsets of boxText(), in text order and not
    // overlapping, made as one undo step with the caret, the selection and the view kept.
    void applyEdits(const QList<TextEdit> &edits) { ApplyEditsToBox(srcBox(), edits); }
    // Code a dialog writes goes over the selection, or in at the caret.
    void replaceSelection(const QString &text) { ReplaceBoxSelection(srcBox(), text); }
};

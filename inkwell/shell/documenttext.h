#pragma once

#include "inkwell/html/textedits.h"

#include <QList>
#include <QString>

// The source box as the document session sees it: the text, and the few ways the session
// changes it. The main window puts the real box behind it; tests use a string.
class DocumentText
{
public:
    virtual ~DocumentText() = default;

    // The whole text, line breaks as "\n".
    virtual QString text() const = 0;
    // Puts a document's text into the box as it was opened: no undo step, the caret at the
    // start. A long text may still be arriving in slices when this returns (the rest follows
    // once the document is opened).
    virtual void load(const QString &text) = 0;
    // Replaces the whole text as one edit the user can undo.
    virtual void replaceAll(const QString &text) = 0;
    // Makes edits (offsets of text(), in text order) as one edit the user can undo; the caret
    // keeps its place in the text around it.
    virtual void applyEdits(const QList<TextEdit> &edits) = 0;
    // Empties the box, keeping no undo history.
    virtual void clear() = 0;
    // Moves the caret to a position of the text.
    virtual void setCaret(int position) = 0;
    // A long text is still arriving in slices (text() would wait for the rest).
    virtual bool isLoading() const = 0;
};

#pragma once

#include "inkwell/html/textedits.h"

#include <QList>

class QPlainTextEdit;

// Makes edits, given in offsets of the box text, in the box as one undo step, each in its place
// rather than by replacing the whole text, so that a long page stays quick and the undo history
// small. The caret and the selection stay on the characters they were on (moved by the length
// changes before them) and the view does not scroll. The box sees an edit like any other.
void ApplyEditsToBox(QPlainTextEdit *box, const QList<TextEdit> &edits);

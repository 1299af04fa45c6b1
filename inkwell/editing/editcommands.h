#pragma once

class QPlainTextEdit;

// Puts the selected text on the clipboard (the empty text when nothing is selected) and
// removes it from the box.
void EditCut(QPlainTextEdit *box);

// Puts the selected text on the clipboard, the empty text when nothing is selected.
void EditCopy(QPlainTextEdit *box);

// Replaces the selection (or inserts at the caret) with the clipboard's text; a clipboard
// without text just deletes the selection.
void EditPaste(QPlainTextEdit *box);

// Selects the whole text, caret at the start.
void EditSelectAll(QPlainTextEdit *box);

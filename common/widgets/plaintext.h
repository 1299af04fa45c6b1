#pragma once

#include <QString>

class QPlainTextEdit;

// The text of a box with "\n" line breaks and every other character as typed: toPlainText()
// would turn no-break spaces into blanks, which a save would then write.
QString PlainTextOf(const QPlainTextEdit *box);

// Tab and Shift+Tab move the focus on from the box, as in every other control of a dialog;
// Ctrl+Tab types a tab where one is wanted.
void MakeTabMoveFocus(QPlainTextEdit *box);

#pragma once

#include <QString>

class QPlainTextEdit;

// The text of a box with "\n" line breaks and every other character as typed: toPlainText()
// would turn no-break spaces into blanks, which a save would then write.
QString PlainTextOf(const QPlainTextEdit *box);

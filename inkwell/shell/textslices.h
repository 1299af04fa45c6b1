#pragma once

#include <QString>

// Where a slice of text that starts at from ends (exclusive), so that a long text can be put into
// the box a slice at a time: just after the last line break within maxLength characters, or at
// maxLength when there is no break there, never between the two halves of a surrogate pair.
// The end of the text ends the last slice. ("ab\ncd\nef", 0, 5) -> 3; ("abcdef", 0, 4) -> 4.
qsizetype SliceEnd(const QString &text, qsizetype from, qsizetype maxLength);

#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How many characters before the caret the key handling needs to see.
inline constexpr qsizetype kContextLength = 256;

// The name of the tag whose "<" stands open before the end of the text, case kept; at most
// 128 characters may stand between that "<" and the end. A name runs to the first space (code
// 32 only) after "<", or to the end when there is none or the space follows "<" directly.
// "x<TABLE" -> "TABLE"; "<TABLE BORDER=1 WIDTH" -> "TABLE"; "<A>text" -> ""; "<" -> "".
QString TagBeforeCaret(QStringView textBeforeCaret);

// The attribute name before a typed "=": the characters after the nearest space among the 17
// characters before the last one (that one is never looked at). Empty when no space stands
// there; nothing when the scan would pass the start of the text.
// "<p align" -> "align"; "<p align " -> "align "; "ab" -> nothing.
std::optional<QString> ValueNameBeforeCaret(QStringView textBeforeCaret);

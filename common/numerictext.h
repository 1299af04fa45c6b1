#pragma once

#include <QStringView>

#include <optional>

// The number a text begins with: leading blanks skipped, then sign, digits, decimal point and
// exponent up to the first character that cannot continue the number; "&H"/"&h" introduces
// hexadecimal digits (up to four digits a signed 16-bit number, "&HFFFF" is -1; five to eight a
// signed 32-bit number). A text that begins with no number gives 0.
// "  12.5px" -> 12.5; "-3e2" -> -300; "&HE4F7D4" -> 15005652; "abc" -> 0.
// Empty when the number cannot be held (more than eight hexadecimal digits, or a decimal
// number too large for a double).
std::optional<double> NumericValue(QStringView text);

// Rounds to the nearest 32-bit integer, halves to even (2.5 -> 2, 3.5 -> 4); empty when the
// result lies outside the 32-bit range.
std::optional<qint32> RoundToInt32(double value);

// The whole number of a count: the numeric value with its fraction dropped ("2.7" -> 2),
// 0 for a text without a number and for a number that cannot be held.
qint64 CountValue(QStringView text);

// The numeric value rounded to the nearest 32-bit integer, or the fallback when the text
// holds a number that is out of range.
qint32 Int32Value(QStringView text, qint32 fallback = 0);

// The number a stored setting holds, or empty when the text does not begin with a number
// ("", "abc", "&H") or holds one that cannot be held, so that the caller can fall back to the
// key's default. " 8000.5x" -> 8000.5; "&hFFFF" -> -1; "x1" -> empty.
std::optional<double> StoredNumber(QStringView text);

// StoredNumber rounded to the nearest 32-bit integer, halves to even; empty when there is no
// number or it does not fit. "15005652" -> 15005652; "&HE4F7D4" -> 15005652.
std::optional<qint32> StoredInt32(QStringView text);

#pragma once

#include <QStringView>

#include <optional>

// The 32-bit integer a stored setting holds: the number at the start of the text, rounded
// halves to even. Empty when the text begins with no number ("", "abc", "&H") or the number
// does not fit in 32 bits, so that the caller can fall back to the key's default.
// "15005652" -> 15005652; "&HE4F7D4" -> 15005652; "&hFFFF" -> -1; " 8000.5x" -> 8000; "x1" -> empty.
std::optional<qint32> StoredInt32(QStringView text);

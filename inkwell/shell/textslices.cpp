#include "inkwell/shell/textslices.h"

#include <algorithm>

qsizetype SliceEnd(const QString &text, qsizetype from, qsizetype maxLength)
{
    const qsizetype limit = from + std::max<qsizetype>(maxLength, 1);
    if (limit >= text.size())
        return text.size();
    const qsizetype lastBreak = text.lastIndexOf(u'\n', limit - 1);
    if (lastBreak >= from)
        return lastBreak + 1;
    // One line longer than a slice: cut it, keeping a surrogate pair whole.
    if (text.at(limit - 1).isHighSurrogate() && text.at(limit).isLowSurrogate())
        return limit + 1;
    return limit;
}

/*
 * Looks back from the end of the text over a bounded number of characters for an open tag's name
 * or an attribute's name.
 */
#include "inkwell/html/caretcontext.h"

QString TagBeforeCaret(QStringView t)
{
    const qsizetype length = t.size();
    if (length == 0)
        return {};
    // Positions count from 1 here, as in the scan's own terms.
    qsizetype open = 0;
    for (qsizetype i = length; i >= 1 && i >= length - 128; --i) {
        const QChar c = t[i - 1];
        if (c == u'<') {
            open = i;
            break;
        }
        // The nearest tag is already closed.
        if (c == u'>')
            return {};
    }
    if (open == 0)
        return {};
    // As open counts from 1, it is also the 0-based index just after "<": in "x<TABLE" it is 2,
    // where "TABLE" starts.
    const qsizetype space = t.indexOf(u' ', open); // 0-based index of the first space after "<"
    if (space > open)
        return t.mid(open, space - open).toString();
    return t.mid(open).toString();
}

std::optional<QString> ValueNameBeforeCaret(QStringView t)
{
    const qsizetype c = t.size();
    for (qsizetype k = 1; k <= 17; ++k) {
        const qsizetype position = c - k; // counted from 1
        if (position < 1)
            return std::nullopt;
        if (t[position - 1] == u' ')
            return t.mid(position, k).toString();
    }
    return QString();
}

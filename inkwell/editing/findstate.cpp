/*
 * Holds the find dialog's logic without any widget: the button and history state, and searches
 * that work purely on text and offsets. FindInText looks from the given offset first and only then
 * in the rest of the text, marking such a result as wrapped.
 */
#include "inkwell/editing/findstate.h"

#include <algorithm>

void FindState::searchTextChanged(const QString &text)
{
    if (!text.isEmpty())
        m_searchEnabled = true;
}

void FindState::replacementChanged(const QString &text)
{
    m_replaceEnabled = !text.isEmpty();
}

bool FindState::recordSearch(const QString &text)
{
    if (text.isEmpty() || m_history.contains(text, Qt::CaseSensitive))
        return false;
    m_history.append(text);
    return true;
}

qsizetype CaretAfterSearch(qsizetype selectionStart, qsizetype selectionLength, qsizetype textLength)
{
    return std::clamp<qsizetype>(selectionStart + selectionLength + 1, 0, textLength);
}

FindResult FindInText(QStringView text, QStringView needle, qsizetype from, FindDirection direction,
                      Qt::CaseSensitivity caseSensitivity)
{
    if (needle.isEmpty() || needle.size() > text.size())
        return {};
    from = std::clamp<qsizetype>(from, 0, text.size());
    if (direction == FindDirection::Forward) {
        if (const qsizetype at = text.indexOf(needle, from, caseSensitivity); at >= 0)
            return {at, false};
        // Only matches starting before from are left to find. The cut keeps needle.size() - 1
        // characters beyond from, so a match lying across it still counts: "ab" in "xab" from 2 is
        // found at 1.
        const qsizetype again =
            text.left(std::min(text.size(), from + needle.size() - 1)).indexOf(needle, 0, caseSensitivity);
        return again >= 0 ? FindResult{again, true} : FindResult{};
    }
    // A match ending at or before from starts at or before from - needle.size().
    if (from >= needle.size()) {
        if (const qsizetype at = text.left(from).lastIndexOf(needle, -1, caseSensitivity); at >= 0)
            return {at, false};
    }
    const qsizetype again = text.lastIndexOf(needle, -1, caseSensitivity);
    // A match ending at or before from would have been returned above, so this one must end beyond
    // it.
    return again >= 0 && again + needle.size() > from ? FindResult{again, true} : FindResult{};
}

QList<qsizetype> FindAllInText(QStringView text, QStringView needle, Qt::CaseSensitivity caseSensitivity)
{
    QList<qsizetype> starts;
    // An empty needle matches everywhere and would never move the loop forward.
    if (needle.isEmpty())
        return starts;
    // Going on after the whole match keeps matches apart: "aa" in "aaa" gives only 0.
    for (qsizetype at = text.indexOf(needle, 0, caseSensitivity); at >= 0;
         at = text.indexOf(needle, at + needle.size(), caseSensitivity))
        starts.append(at);
    return starts;
}

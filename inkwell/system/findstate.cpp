/*
 * Tracks which find buttons are enabled, keeps a search history without duplicates and works out
 * the caret position after a selection.
 */
#include "findstate.h"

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
    // Start 4, length 3: 8 in a text of 20 characters, 7 in one of 7.
    return std::clamp<qsizetype>(selectionStart + selectionLength + 1, 0, textLength);
}

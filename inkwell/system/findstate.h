#pragma once

#include <QString>
#include <QStringList>

// What the find dialog keeps while it is loaded: the search history and whether its two
// buttons are enabled.
class FindState
{
public:
    // The search text changed: a text that is not empty enables searching, and emptying the
    // text again does not disable it.
    void searchTextChanged(const QString &text);
    // The replacement changed: replacing is enabled exactly while the replacement is not empty.
    void replacementChanged(const QString &text);
    bool searchEnabled() const { return m_searchEnabled; }
    bool replaceEnabled() const { return m_replaceEnabled; }

    // Appends text to the history unless it is empty or an entry equals it (letter case
    // counts); true when it was appended.
    bool recordSearch(const QString &text);
    // The searched texts, oldest first, each once.
    const QStringList &history() const { return m_history; }

private:
    bool m_searchEnabled = false;
    bool m_replaceEnabled = false;
    QStringList m_history;
};

// Where the caret goes when a search starts with a selection: one character past its end,
// at most the end of the text.
qsizetype CaretAfterSearch(qsizetype selectionStart, qsizetype selectionLength, qsizetype textLength);

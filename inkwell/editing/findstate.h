#pragma once

#include <QString>
#include <QList>
#include <QStringList>
#include <QStringView>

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

enum class FindDirection { Forward, Backward };

// Where a search found its text: the start of the match (-1 when there is none), and whether it
// went past the end (or the start, backwards) and on from the other end of the text.
struct FindResult
{
    qsizetype start = -1;
    bool wrapped = false;

    bool operator==(const FindResult &) const = default;
};

// Finds needle in text: forwards, the first match that starts at or after from; backwards, the
// last match that ends at or before from. Past the end of the text the search goes on from the
// other end, once. ("abab", "ab", 1, Forward) -> {2, false}; ("abab", "ab", 3, Forward) ->
// {0, true}.
FindResult FindInText(QStringView text, QStringView needle, qsizetype from, FindDirection direction,
                      Qt::CaseSensitivity caseSensitivity);

// Every match of needle in text, in order, none overlapping: the starts of the matches.
QList<qsizetype> FindAllInText(QStringView text, QStringView needle, Qt::CaseSensitivity caseSensitivity);

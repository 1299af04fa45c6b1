#pragma once

#include <QList>
#include <QStringView>

// A place in a text as the status bar shows the caret's: line and column from 1, the column in
// UTF-16 code units from the start of the line.
struct LineColumn
{
    int line = 1;
    int column = 1;

    bool operator==(const LineColumn &) const = default;
};

// Where each line of a text with "\n" line breaks starts, to turn offsets into lines and columns
// and back without scanning the text again.
class LineIndex
{
public:
    explicit LineIndex(QStringView text);

    // The line and column of offset; an offset outside the text is taken as its nearest end.
    // In "ab\ncd": 0 -> 1:1, 2 -> 1:3 (the line break), 3 -> 2:1, 5 -> 2:3.
    LineColumn at(qsizetype offset) const;
    // The offset of a line and column: a line past the last gives the end of the text, a column
    // past the end of its line the end of that line.
    qsizetype offsetOf(LineColumn place) const;
    // The offset where line (from 1) starts, and where it ends (its line break, or the end).
    qsizetype lineStart(int line) const;
    qsizetype lineEnd(int line) const;
    int lineCount() const { return int(m_starts.size()); }

private:
    QList<qsizetype> m_starts;
    qsizetype m_size = 0;
};

// The offset of a line (from 1) and a column (from 1) counted in characters, as tools that read
// UTF-8 count them: a surrogate pair is one character. A column past the end of its line gives
// the end of the line.
qsizetype OffsetOfCharacterColumn(QStringView text, const LineIndex &index, int line, int column);

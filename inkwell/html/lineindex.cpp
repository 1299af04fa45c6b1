/*
 * Turns text offsets into lines and columns and back by a binary search over line starts collected
 * once in the constructor. The index keeps positions and the length but not the text, so it holds
 * just for the text it was built from.
 */
#include "inkwell/html/lineindex.h"

#include <algorithm>

LineIndex::LineIndex(QStringView text) : m_size(text.size())
{
    m_starts.append(0);
    for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', i + 1))
        m_starts.append(i + 1);
}

LineColumn LineIndex::at(qsizetype offset) const
{
    offset = std::clamp<qsizetype>(offset, 0, m_size);
    // The last line start at or before offset.
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), offset);
    const qsizetype line = after - m_starts.cbegin();
    return {int(line), int(offset - m_starts[line - 1]) + 1};
}

qsizetype LineIndex::lineStart(int line) const
{
    if (line < 1)
        return 0;
    return line > lineCount() ? m_size : m_starts[line - 1];
}

qsizetype LineIndex::lineEnd(int line) const
{
    if (line < 1)
        line = 1;
    return line >= lineCount() ? m_size : m_starts[line] - 1;
}

qsizetype LineIndex::offsetOf(LineColumn place) const
{
    if (place.line > lineCount())
        return m_size;
    const qsizetype start = lineStart(place.line);
    return std::clamp<qsizetype>(start + place.column - 1, start, lineEnd(place.line));
}

qsizetype OffsetOfCharacterColumn(QStringView text, const LineIndex &index, int line, int column)
{
    qsizetype offset = index.lineStart(line);
    const qsizetype end = index.lineEnd(line);
    for (int i = 1; i < column && offset < end; ++i) {
        // A surrogate without its partner before end counts as one character.
        const bool pair =
            text[offset].isHighSurrogate() && offset + 1 < end && text[offset + 1].isLowSurrogate();
        offset += pair ? 2 : 1;
    }
    return offset;
}

/*
 * Walks the edits once, front to back, with every start counted in the old text, so an unsorted or
 * overlapping list would break both the copying and the mapping.
 */
#include "inkwell/html/textedits.h"

QString ApplyTextEdits(QStringView text, const QList<TextEdit> &edits)
{
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    for (const TextEdit &edit : edits) {
        result += text.sliced(done, edit.start - done);
        result += edit.text;
        done = edit.start + edit.length;
    }
    result += text.sliced(done);
    return result;
}

qsizetype MapThroughEdits(const QList<TextEdit> &edits, qsizetype position)
{
    qsizetype shift = 0;
    for (const TextEdit &edit : edits) {
        if (position <= edit.start)
            break;
        // With the 3 characters from 2 replaced by "x", position 4 gives 2 + 0 + 1 = 3.
        if (position < edit.start + edit.length)
            return edit.start + shift + edit.text.size();
        shift += edit.text.size() - edit.length;
    }
    return position + shift;
}

qsizetype ReplacedCharacters(const QList<TextEdit> &edits)
{
    qsizetype count = 0;
    for (const TextEdit &edit : edits)
        count += edit.length;
    return count;
}

/*
 * Converts between file text, whose breaks may be CR LF, LF or lone CR, and box text, which breaks
 * its lines with LF alone. Both readers collect three flags, one for each kind of break, and
 * styleOf turns them into the style that FileTextFromBox takes to write the breaks back. Mixed
 * text is written with CR LF throughout, so its original breaks do not survive the round trip.
 */
#include "lineends.h"

#include <algorithm>

namespace {

LineEnds styleOf(bool crLf, bool lf, bool loneCr)
{
    if (loneCr || (crLf && lf))
        return LineEnds::Mixed;
    return lf ? LineEnds::Lf : LineEnds::CrLf;
}

} // namespace

LineEnds DetectLineEnds(QStringView fileText)
{
    bool crLf = false, lf = false, loneCr = false;
    const qsizetype size = fileText.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = fileText[i];
        if (c == u'\n') {
            lf = true;
        } else if (c == u'\r') {
            if (i + 1 < size && fileText[i + 1] == u'\n') {
                crLf = true;
                ++i;
            } else {
                loneCr = true;
            }
        }
    }
    return styleOf(crLf, lf, loneCr);
}

QString BoxTextFromFile(QString fileText, LineEnds *found)
{
    const qsizetype firstCr = fileText.indexOf(u'\r');
    if (firstCr < 0) {
        // No copy for files with plain line feeds.
        if (found)
            *found = fileText.contains(u'\n') ? LineEnds::Lf : LineEnds::CrLf;
        return fileText;
    }
    bool crLf = false, loneCr = false;
    // The loop below starts at the first CR, so line feeds before it are looked for here;
    // otherwise "a\nb\r\n" would pass for CrLf instead of Mixed.
    bool lf = QStringView(fileText).left(firstCr).contains(u'\n');
    // Compacted in place: a large document is not copied once more.
    QChar *data = fileText.data();
    const qsizetype size = fileText.size();
    // Everything before the first CR is already in place. out never passes in, since a CR LF reads
    // two units and writes one, so no unread unit is overwritten.
    qsizetype out = firstCr;
    for (qsizetype in = firstCr; in < size; ++in) {
        const QChar c = data[in];
        if (c == u'\r') {
            data[out++] = u'\n';
            if (in + 1 < size && data[in + 1] == u'\n') {
                crLf = true;
                ++in;
            } else {
                loneCr = true;
            }
        } else {
            lf |= c == u'\n';
            data[out++] = c;
        }
    }
    fileText.truncate(out);
    if (found)
        *found = styleOf(crLf, lf, loneCr);
    return fileText;
}

QString FileTextFromBox(const QString &boxText, LineEnds style)
{
    const bool addBreak = !boxText.endsWith(u'\n');
    if (style == LineEnds::Lf)
        return addBreak ? boxText + u'\n' : boxText; // shared, not copied, when nothing is added
    const qsizetype breaks = boxText.count(u'\n');
    // The size must be exact, as the string starts uninitialized and is not truncated later:
    // "a\nb" needs 3 + 1 + 2 = 6 units for "a\r\nb\r\n".
    QString result(boxText.size() + breaks + (addBreak ? 2 : 0), Qt::Uninitialized);
    QChar *out = result.data();
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = boxText.indexOf(u'\n', start);
        const qsizetype end = lf < 0 ? boxText.size() : lf;
        std::copy(boxText.constData() + start, boxText.constData() + end, out);
        out += end - start;
        if (lf < 0)
            break;
        *out++ = u'\r';
        *out++ = u'\n';
        start = lf + 1;
    }
    if (addBreak) {
        *out++ = u'\r';
        *out++ = u'\n';
    }
    return result;
}

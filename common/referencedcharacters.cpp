/*
 * Walks the box text from one character that needs a reference to the next, as found by
 * NextCharacterReference, and records each code point at its first occurrence with its line and
 * its reference.
 */
#include "referencedcharacters.h"

#include <QSet>

QList<ReferencedCharacter> CharactersWrittenAsReferences(QStringView boxText, TextEncoding encoding)
{
    QList<ReferencedCharacter> found;
    QSet<char32_t> seen;
    int line = 1;
    qsizetype counted = 0; // the line breaks before this offset are in line
    for (qsizetype at = NextCharacterReference(boxText, 0, encoding); at >= 0;
         at = NextCharacterReference(boxText, at + 1, encoding)) {
        const QChar unit = boxText[at];
        const bool pair =
            unit.isHighSurrogate() && at + 1 < boxText.size() && boxText[at + 1].isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(unit, boxText[at + 1]) : unit.unicode();
        if (seen.contains(codePoint))
            continue;
        seen.insert(codePoint);
        // Only the stretch since the last recorded character is searched, so no break is counted
        // twice.
        line += static_cast<int>(boxText.sliced(counted, at - counted).count(u'\n'));
        counted = at;
        // A lone surrogate is no character, so its reference names U+FFFD; codePoint keeps the
        // unit itself, so two different lone units are listed separately.
        const char32_t written = unit.isSurrogate() && !pair ? 0xFFFD : codePoint;
        found.append({codePoint, line, QStringLiteral("&#%1;").arg(written)});
    }
    return found;
}

QString CodePointName(char32_t codePoint)
{
    return QStringLiteral("U+%1").arg(static_cast<uint>(codePoint), 4, 16, QChar(u'0')).toUpper();
}

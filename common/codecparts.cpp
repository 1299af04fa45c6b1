/*
 * Shared helpers for converting between legacy Japanese bytes and UTF-16 text. A table is built by
 * adding each code that decodes, then finishing the builder to order the codes of twins, then
 * indexing which characters have a code; the encoders and the reference search read the result.
 * While decoding, the recorder notes which twin code the bytes held. While encoding, the chooser
 * replays those notes, counting occurrences in the same order.
 */
#include "codecparts.h"

#include <algorithm>

namespace codecparts {

void CodeMapBuilder::add(char16_t c, quint16 code)
{
    quint16 &first = m_map->code[c];
    if (first == kNoCode)
        first = code;
    else
        m_more.emplace_back(c, code);
}

void CodeMapBuilder::finish(const std::function<quint16(char16_t)> &usual)
{
    // The list starts with the code add() kept in the map, so it holds all codes of the character
    // in the order they were added.
    for (const auto &[c, code] : m_more) {
        QVarLengthArray<quint16, 3> &codes = m_map->twins[c];
        if (codes.isEmpty())
            codes.append(m_map->code[c]);
        codes.append(code);
        m_map->twinBits[c >> 6] |= quint64(1) << (c & 63);
    }
    m_more.clear();
    for (auto it = m_map->twins.begin(); it != m_map->twins.end(); ++it) {
        QVarLengthArray<quint16, 3> &codes = it.value();
        // indexOf gives -1 when usual names none of these codes (kNoCode, say); max turns that
        // into 0, so the code added first stays in front.
        const qsizetype lead = std::max<qsizetype>(codes.indexOf(usual(it.key())), 0);
        std::swap(codes[0], codes[lead]);
        m_map->code[it.key()] = codes[0];
    }
}

void CodeMap::indexCodes()
{
    // An int counter, because a char16_t would wrap at 0xFFFF and never end the loop. U+3042 sets
    // bit 2 of word 193.
    for (int c = 0; c < 0x10000; ++c) {
        if (code[c] != kNoCode)
            codeBits[c >> 6] |= quint64(1) << (c & 63);
    }
}

qsizetype NextUnitWithoutCode(QStringView text, qsizetype from, const std::vector<quint64> &codeBits)
{
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    const quint64 *bits = codeBits.data();
    for (qsizetype i = from; i < size; ++i) {
        const char16_t c = units[i];
        if ((bits[c >> 6] >> (c & 63)) & 1)
            continue;
        // A high surrogate has already ended the search at its own index, so a pair's tail turns
        // up here only when from points into the pair.
        if (QChar::isLowSurrogate(c) && IsPairTailOrPlaceholder(units, i))
            continue;
        return i;
    }
    return -1;
}

int ConvertOne(iconv_t cd, const char *bytes, size_t size)
{
    // Drops any state a failed or partial conversion left in the descriptor.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = const_cast<char *>(bytes);
    size_t inLeft = size;
    char out[8];
    char *outPtr = out;
    size_t outLeft = sizeof out;
    // A lone lead byte fails here as incomplete input, which is how buildCp932Table finds lead
    // candidates. A result of two units is refused too, since the tables hold one unit per code.
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        outPtr - out != 2)
        return -1;
    const int c = static_cast<uchar>(out[0]) | static_cast<uchar>(out[1]) << 8;
    return (c >= 0xD800 && c <= 0xDFFF) ? -1 : c;
}

QByteArray IconvBytes(iconv_t cd, char16_t c)
{
    const char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *inPtr = const_cast<char *>(in);
    size_t inLeft = 2;
    char out[4];
    char *outPtr = out;
    size_t outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return QByteArray();
    return QByteArray(out, outPtr - out);
}

// Call once per twin character, in text order. Codes A, B, A record A as the character's code and
// one exception, B at occurrence 1.
void ChoiceRecorder::note(char16_t c, quint16 code)
{
    qsizetype &seen = m_seen[c];
    const auto first = m_choices->codes.constFind(c);
    if (first == m_choices->codes.cend())
        m_choices->codes.insert(c, code);
    else if (*first != code)
        m_choices->exceptions.append({c, code, seen});
    ++seen;
}

void ChoiceRecorder::finish()
{
    // Sorting by character is enough: note() appends with rising occurrences and the stable sort
    // keeps them so, giving the order CodeChooser::code() searches by.
    std::stable_sort(m_choices->exceptions.begin(), m_choices->exceptions.end(),
                     [](const auto &a, const auto &b) { return a.character < b.character; });
}

CodeChooser::CodeChooser(const CodeMap &map, const Cp932Choices &choices, KindOfCode kindOf)
    : m_map(map), m_choices(choices), m_kindOf(kindOf)
{
    // Which kind of code the document took over which, counted over the characters it holds.
    for (auto it = choices.codes.cbegin(); it != choices.codes.cend(); ++it) {
        const auto twin = map.twins.constFind(it.key());
        // A code that is not among this map's twins says nothing about preference, so it is not
        // counted.
        if (twin == map.twins.cend() || !twin->contains(*it))
            continue;
        for (const quint16 other : *twin) {
            if (other != *it)
                ++m_taken[kindOf(*it)][kindOf(other)];
        }
    }
}

// Tries the exception for this occurrence, then the character's recorded code, then the preferred
// kind. Each call counts as one occurrence, so call it exactly once per twin, in text order.
quint16 CodeChooser::code(char16_t c, quint16 usual)
{
    const auto twin = m_map.twins.constFind(c);
    if (twin == m_map.twins.cend())
        return usual;
    // A record made for other text may name a code that is not this character's: ignore it.
    if (!m_choices.exceptions.isEmpty()) {
        const qsizetype occurrence = m_seen[c]++;
        const auto &list = m_choices.exceptions;
        const auto exception = std::lower_bound(list.cbegin(), list.cend(), std::pair(c, occurrence),
                                                [](const Cp932Choices::Exception &e, const auto &key) {
                                                    return std::pair(e.character, e.occurrence) < key;
                                                });
        if (exception != list.cend() && exception->character == c && exception->occurrence == occurrence &&
            twin->contains(exception->code))
            return exception->code;
    }
    const auto own = m_choices.codes.constFind(c);
    if (own != m_choices.codes.cend() && twin->contains(*own))
        return *own;
    quint16 best = usual;
    for (const quint16 other : *twin) {
        // Only a strict majority displaces the current best, so ties and codes of one kind keep
        // the usual code.
        if (m_taken[m_kindOf(other)][m_kindOf(best)] > m_taken[m_kindOf(best)][m_kindOf(other)])
            best = other;
    }
    return best;
}

// Returns the position after the semicolon and adds no terminator. The caller provides the room:
// U+10FFFF takes ten characters, "&#1114111;".
char *WriteCharacterReference(char *out, char32_t codePoint)
{
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + codePoint % 10);
        codePoint /= 10;
    } while (codePoint > 0);
    *out++ = '&';
    *out++ = '#';
    // The digits were gathered lowest first: 165 is stored as 5, 6, 1 and written backwards.
    while (count > 0)
        *out++ = digits[--count];
    *out++ = ';';
    return out;
}

char32_t ReferencedCodePoint(const char16_t *units, qsizetype size, qsizetype i, qsizetype *consumed)
{
    const char16_t c = units[i];
    *consumed = 1;
    // D842 DFB7 gives U+20BB7 with consumed 2, so the caller must step over both units.
    if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
        *consumed = 2;
        return QChar::surrogateToUcs4(c, units[i + 1]);
    }
    if (QChar::isSurrogate(c))
        return 0xFFFD; // a broken pair holds no character
    return c;
}

} // namespace codecparts

#pragma once

// What the codec's encodings share: the tables of codes gathered from iconv, the record of
// which code a text used for a character with more than one, and character references. Only
// the codec's own files include it.

#include "codec.h"

#include <QHash>
#include <QVarLengthArray>

#include <functional>
#include <iconv.h>
#include <utility>
#include <vector>

namespace codecparts {

inline constexpr quint16 kNoCode = 0xFFFF;

// The codes an encoding writes each character of the Basic Multilingual Plane with.
struct CodeMap
{
    // Character -> its usual code; kNoCode when no code reads back as it.
    std::vector<quint16> code = std::vector<quint16>(0x10000, kNoCode);
    // Characters with more than one code, each with its codes, the usual one first.
    std::vector<quint64> twinBits = std::vector<quint64>(0x10000 / 64, 0);
    QHash<char16_t, QVarLengthArray<quint16, 3>> twins;
    // One bit for each character that has a code: small enough to scan a text against in cache.
    std::vector<quint64> codeBits = std::vector<quint64>(0x10000 / 64, 0);

    bool isTwin(char16_t c) const { return (twinBits[c >> 6] >> (c & 63)) & 1; }
    bool hasCode(char16_t c) const { return (codeBits[c >> 6] >> (c & 63)) & 1; }
    // Fills codeBits from code, once code is complete.
    void indexCodes();
};

// Fills a CodeMap from the codes met in order: a character's first code is its usual one until
// finish picks the one iconv writes.
class CodeMapBuilder
{
public:
    explicit CodeMapBuilder(CodeMap *map) : m_map(map) {}
    void add(char16_t c, quint16 code);
    // usual(c) is the code iconv writes c with, or kNoCode; among a character's codes it leads,
    // and a character iconv writes otherwise keeps its first code.
    void finish(const std::function<quint16(char16_t)> &usual);

private:
    CodeMap *m_map;
    std::vector<std::pair<char16_t, quint16>> m_more;
};

// The one BMP character bytes convert to through cd (to UTF-16LE), or -1 when they are not
// exactly one such character.
int ConvertOne(iconv_t cd, const char *bytes, size_t size);

// The bytes iconv writes a character as through cd (from UTF-16LE), at most four; empty when it
// cannot.
QByteArray IconvBytes(iconv_t cd, char16_t c);

// The first unit from `from` on whose bit in codeBits is clear and that is no placeholder or second
// unit of a pair: where a text writes its next reference; -1 when it writes none.
qsizetype NextUnitWithoutCode(QStringView text, qsizetype from, const std::vector<quint64> &codeBits);

// Sorts a code into the kinds an encoding has twice (0 .. kCodeKinds - 1), so that a character
// new to a document can follow the kind the document used for its kin.
using KindOfCode = int (*)(quint16 code);
inline constexpr int kCodeKinds = 4;

// Notes the code of each character that has two while a text is decoded.
class ChoiceRecorder
{
public:
    explicit ChoiceRecorder(Cp932Choices *choices) : m_choices(choices) {}
    void note(char16_t c, quint16 code);
    // Sorts the exceptions, noted in text order, by character; each character's stay in order.
    void finish();

private:
    Cp932Choices *m_choices;
    QHash<char16_t, qsizetype> m_seen;
};

// Picks the code of each character that has two while a text is encoded.
class CodeChooser
{
public:
    CodeChooser(const CodeMap &map, const Cp932Choices &choices, KindOfCode kindOf);
    quint16 code(char16_t c, quint16 usual);

private:
    const CodeMap &m_map;
    const Cp932Choices &m_choices;
    KindOfCode m_kindOf;
    qsizetype m_taken[kCodeKinds][kCodeKinds] = {};
    QHash<char16_t, qsizetype> m_seen;
};

// Writes "&#N;" at out; returns the end. Needs at most 10 bytes.
char *WriteCharacterReference(char *out, char32_t codePoint);

// The character a unit starts at text[i] for a reference: a surrogate pair's code point (consumed
// 2), U+FFFD for a broken surrogate, else the unit itself.
char32_t ReferencedCodePoint(const char16_t *units, qsizetype size, qsizetype i, qsizetype *consumed);

// Whether the low surrogate at i writes no reference of its own: the second unit of a pair (whose
// first unit holds the reference), or a placeholder, which is written as its byte.
inline bool IsPairTailOrPlaceholder(const char16_t *units, qsizetype i)
{
    const char16_t c = units[i];
    return (i > 0 && QChar::isHighSurrogate(units[i - 1])) ||
           (c >= kFirstRawBytePlaceholder && c <= kLastRawBytePlaceholder);
}

// The decoders, telling in *complete whether every byte was text.
QString ReadCp932(const QByteArray &bytes, Cp932Choices *choices, bool *complete);
QString ReadEucJp(const QByteArray &bytes, Cp932Choices *choices, bool *complete);
QString ReadIso2022Jp(QByteArrayView bytes, Cp932Choices *choices, bool *complete);

// The internals of the EUC-JP and ISO-2022-JP codecs that codec.cpp dispatches to.
bool IsCleanEucJp(QByteArrayView bytes);
bool IsCleanIso2022Jp(QByteArrayView bytes);
qsizetype NextEucJpReference(QStringView text, qsizetype from);
qsizetype NextIso2022JpReference(QStringView text, qsizetype from);

} // namespace codecparts

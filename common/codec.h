#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// How a text file's bytes were turned into text, so that it can be written back the same way.
enum class TextEncoding { Cp932, Utf8, Utf8WithBom, EucJp, Iso2022Jp };

// The escape sequences an ISO-2022-JP text switched its character sets with, as the first of
// each kind in it had them, so that the text is written back with the same ones.
struct Iso2022JpEscapes
{
    // Kanji begin with ESC $ @ rather than ESC $ B.
    bool kanji1978 = false;
    // Kanji and katakana end with ESC ( J rather than ESC ( B, and lines may end in Roman.
    bool romanAfterKanji = false;
    // Half-width katakana are shifted in with SO (after ESC ) I) and out with SI, rather than
    // begun with ESC ( I.
    bool shiftOutKatakana = false;
    // The text returns at its end from kanji and katakana (to ASCII, or to Roman as above).
    bool returnsAtEnd = true;

    bool operator==(const Iso2022JpEscapes &other) const = default;
};

// Which code a CP932 text used for each character that CP932 has under more than one code
// (NEC-selected IBM extensions ED/EE beside IBM extensions FA-FC, NEC row 13 beside IBM
// extensions and JIS symbols). Kept with a document, it makes the document's own codes come
// back on writing, and a character new to the document follow the codes the document prefers.
// An EUC-JP or ISO-2022-JP text keeps the codes of its own twins here in the same way (NEC row
// 13 beside JIS row 2 and the IBM extensions of JIS X 0212), with whatever else its bytes chose
// where the encoding leaves a choice.
struct Cp932Choices
{
    // An occurrence of a character written with another code than its first occurrence.
    struct Exception
    {
        char16_t character = 0;
        quint16 code = 0;
        // How many occurrences of the character come before it.
        qsizetype occurrence = 0;

        bool operator==(const Exception &other) const = default;
    };

    // Each such character the text holds, with the code of its first occurrence.
    QHash<char16_t, quint16> codes;
    // Empty unless the text mixes the codes of one character; sorted by character, then
    // occurrence. Once such a character is added or removed, the codes of its later occurrences
    // may trade places; the characters stay what they are.
    QList<Exception> exceptions;
    // The escapes of an ISO-2022-JP text.
    Iso2022JpEscapes escapes;
    // A text read as UTF-8 without a mark from bytes that are not all UTF-8: its placeholders
    // are written back as their bytes (without it they become U+FFFD).
    bool rawUtf8Bytes = false;

    // Whether no character's code was noted.
    bool isEmpty() const { return codes.isEmpty(); }
    bool operator==(const Cp932Choices &other) const = default;
};

struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Cp932;
    // What the decoding learnt that writing needs: the codes of a CP932, EUC-JP or ISO-2022-JP
    // text, the escapes of an ISO-2022-JP one; empty for valid UTF-8.
    Cp932Choices cp932;
    // Whether every byte was text: no placeholder stands for one.
    bool complete = true;
};

// The first and last placeholders for bytes that are not text: byte b becomes the lone low
// surrogate U+DC00 + b, which no real text holds. Only bytes 0x80..0xFF occur in practice, but
// in ISO-2022-JP, where 7-bit bytes (an escape out of place) are kept too.
inline constexpr char16_t kFirstRawBytePlaceholder = 0xDC00;
inline constexpr char16_t kLastRawBytePlaceholder = 0xDCFF;

// The placeholder of a byte that is not text.
inline char16_t RawBytePlaceholder(uchar byte)
{
    return static_cast<char16_t>(kFirstRawBytePlaceholder + byte);
}

// CP932 bytes to text. Bytes that are not valid CP932 become placeholders that EncodeCp932
// turns back into the very same bytes. choices, when given, receives the codes the text used.
QString DecodeCp932(const QByteArray &bytes, Cp932Choices *choices = nullptr);

// Text to CP932 bytes. A placeholder not preceded by a high surrogate becomes its byte; a
// character becomes its CP932 code only when that code reads back as the very same character
// (so "¥" U+00A5 is not written as "\"), else an HTML numeric character reference "&#NNNNN;";
// any other broken surrogate becomes "&#65533;". A character CP932 has twice is written with the
// code choices give for it: the document's own, or for a character new to the document the
// kind of code the document used for its kin (NEC-selected or IBM kanji, say).
QByteArray EncodeCp932(const QString &text, const Cp932Choices &choices = {});

// EUC-JP bytes (iconv's EUC-JP-MS, the variant Windows writes, or plain EUC-JP where the system
// lacks it) to text: ASCII, JIS X 0208 with the NEC and IBM rows, half-width katakana (8E xx) and
// JIS X 0212 (8F xx yy). Bytes that are no code, C1 bytes among them, become placeholders that
// EncodeEucJp turns back into the very same bytes. choices receives the codes the text used.
QString DecodeEucJp(const QByteArray &bytes, Cp932Choices *choices = nullptr);

// Text to EUC-JP bytes, by the rules of EncodeCp932: a placeholder becomes its byte, a character
// becomes its code only when that code reads back as the very same character, else "&#N;".
QByteArray EncodeEucJp(const QString &text, const Cp932Choices &choices = {});

// ISO-2022-JP bytes to text: ASCII (ESC ( B), JIS X 0201 Roman (ESC ( J, where 0x5C is "¥" and
// 0x7E is "‾"), JIS X 0208 as EUC-JP has it (ESC $ B, ESC $ @) and half-width katakana (ESC ( I,
// or SO and SI after ESC ) I). choices receives the escapes and codes the text used. An escape
// that EncodeIso2022Jp would not write at its place with those escapes (a repeated one, a
// second style), and every byte that is not text in its set (a line break inside kanji), become
// placeholders, so that the text is written back to the very same bytes.
QString DecodeIso2022Jp(const QByteArray &bytes, Cp932Choices *choices = nullptr);

// Text to ISO-2022-JP bytes with the escapes of choices: an escape only where the next character
// needs another set, a return to ASCII (or Roman) before each line break and at the end. A
// placeholder becomes its byte (and switches sets as that byte would when read); a character
// outside the four sets, and ESC, SO and SI themselves, become "&#N;".
QByteArray EncodeIso2022Jp(const QString &text, const Cp932Choices &choices = {});

// Whether bytes are 7-bit and switch to kanji or katakana with ISO-2022-JP escapes.
bool HasIso2022JpEscapes(QByteArrayView bytes);

// Whether bytes read in encoding without a placeholder: valid UTF-8 (after a mark for
// Utf8WithBom), or only codes of CP932, EUC-JP or ISO-2022-JP.
bool DecodesWithoutError(QByteArrayView bytes, TextEncoding encoding);

// A UTF-8 byte-order mark makes UTF-8 with a mark; bytes that are valid UTF-8 and not all ASCII
// are UTF-8; any other bytes are CP932. Bytes after a mark that are not valid UTF-8 become
// placeholders, as in CP932. (Documents are told apart by more than this: DecodeDocument.)
DecodedText DecodeText(const QByteArray &bytes);

// Decodes bytes in the given encoding, whatever they hold. UTF-8 with or without a mark: a mark
// at the start makes Utf8WithBom, else Utf8; bytes that are not valid UTF-8 become placeholders
// that EncodeText gives back, with or without a mark.
DecodedText DecodeText(const QByteArray &bytes, TextEncoding encoding);

// Encodes text in the given encoding (a UTF-8 byte-order mark is written back when it was
// there); EncodeText(decoded.text, decoded.encoding, decoded.cp932) gives back any bytes decoded.
// In UTF-8 with a mark a placeholder becomes its byte, as in CP932, because such a document can
// hold bytes that are not UTF-8. Without a mark it becomes U+FFFD: a document read as UTF-8
// without a mark held none (it can only have been pasted from a CP932 text), and one raw byte
// would make the whole file read as CP932 the next time; unless the record says that the text
// was read so from bytes that were not all UTF-8.
QByteArray EncodeText(const QString &text, TextEncoding encoding, const Cp932Choices &cp932);
QByteArray EncodeText(const QString &text, TextEncoding encoding);

// Where, from `from` on, text holds the first character that encoding writes as "&#N;" (one it
// cannot hold, or one whose code would read back as another character; a broken surrogate in the
// legacy encodings), or -1. A placeholder is a byte, not a character. For a surrogate pair the
// index of its first unit.
qsizetype NextCharacterReference(QStringView text, qsizetype from, TextEncoding encoding);

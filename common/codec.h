#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// How a text file's bytes were turned into text, so that it can be written back the same way.
enum class TextEncoding { Cp932, Utf8, Utf8WithBom };

// Which code a CP932 text used for each character that CP932 has under more than one code
// (NEC-selected IBM extensions ED/EE beside IBM extensions FA-FC, NEC row 13 beside IBM
// extensions and JIS symbols). Kept with a document, it makes the document's own codes come
// back on writing, and a character new to the document follow the codes the document prefers.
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

    bool isEmpty() const { return codes.isEmpty(); }
    bool operator==(const Cp932Choices &other) const = default;
};

struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Cp932;
    // The codes of a CP932 text; empty for UTF-8.
    Cp932Choices cp932;
    // The charset the text names for itself, as written ("Shift_JIS"); empty when it names none.
    QString declaredCharset;
    // Whether that charset stands for another encoding than the one the bytes were read in.
    bool declarationDisagrees = false;
};

// The first and last placeholders for bytes that are not text: byte b becomes the lone low
// surrogate U+DC00 + b, which no real text holds. Only bytes 0x80..0xFF occur in practice.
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

// The charset a text names for itself in its first 1024 bytes, as written: the first of
// <meta charset=...>, <meta http-equiv="Content-Type" content="...; charset=...">, or
// <?xml ... encoding=...?>, in any case, with quotes of either kind or none and blanks around
// "=". Empty when there is none. Comments are skipped.
QString DeclaredCharset(const QByteArray &bytes);

// "UTF-8" or "utf8" in any case -> Utf8; any other name -> Cp932.
TextEncoding EncodingOfCharset(const QString &name);

// The encoding a text declares for itself, or none.
std::optional<TextEncoding> DeclaredEncoding(const QByteArray &bytes);

// A UTF-8 byte-order mark makes UTF-8 with a mark. Otherwise bytes holding a non-ASCII byte
// are UTF-8 when they are valid UTF-8 and CP932 when they are not; ASCII-only bytes follow
// their own declaration (UTF-8 when it names UTF-8, else CP932).
TextEncoding DetectEncoding(const QByteArray &bytes);

// Decodes a file's bytes in the encoding they are detected to be in. Bytes after a byte-order
// mark that are not valid UTF-8 become placeholders, as in CP932.
DecodedText DecodeText(const QByteArray &bytes);

// Encodes text in the given encoding (a UTF-8 byte-order mark is written back when it was
// there); EncodeText(decoded.text, decoded.encoding, decoded.cp932) gives back any bytes decoded.
// In UTF-8 with a mark a placeholder becomes its byte, as in CP932, because such a document can
// hold bytes that are not UTF-8. Without a mark it becomes U+FFFD: a document read as UTF-8
// without a mark held none (it can only have been pasted from a CP932 text), and one raw byte
// would make the whole file read as CP932 the next time.
QByteArray EncodeText(const QString &text, TextEncoding encoding, const Cp932Choices &cp932);
QByteArray EncodeText(const QString &text, TextEncoding encoding);

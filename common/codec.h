#pragma once

#include <QByteArray>
#include <QString>

// How a text file's bytes were turned into text, so that it can be written back the same way.
enum class TextEncoding { Cp932, Utf8, Utf8WithBom };

struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Cp932;
};

// CP932 bytes to text. Bytes that are not valid CP932 become placeholder characters
// (U+F780 + byte) that EncodeCp932 turns back into the very same bytes.
QString DecodeCp932(const QByteArray &bytes);

// Text to CP932 bytes. Placeholder characters become their original bytes; a character CP932
// cannot hold becomes an HTML numeric character reference "&#NNNNN;", never "?" or nothing.
QByteArray EncodeCp932(const QString &text);

// A UTF-8 byte-order mark, or valid UTF-8 holding at least one non-ASCII byte, makes a UTF-8
// text; anything else is CP932.
TextEncoding DetectEncoding(const QByteArray &bytes);

// Decodes a file's bytes in the encoding they are detected to be in.
DecodedText DecodeText(const QByteArray &bytes);

// Encodes text in the given encoding (a UTF-8 byte-order mark is written back when it was there).
QByteArray EncodeText(const QString &text, TextEncoding encoding);

// The first and last placeholder characters for undecodable bytes 0x00..0xFF.
inline constexpr char16_t kFirstRawBytePlaceholder = 0xF780;
inline constexpr char16_t kLastRawBytePlaceholder = 0xF87F;

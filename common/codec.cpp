#include "codec.h"

#include "codecparts.h"
#include "largebuffer.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <iconv.h>
#include <optional>
#include <vector>

using namespace codecparts;

namespace {

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

enum class ByteKind : quint8 { Single, Lead, Invalid };

// CP932 as glibc's iconv reads and writes it, gathered once by converting every code one at a
// time. Converting from these tables instead of calling iconv shows which of two equal codes
// the bytes held, and keeps a character from being written with a code that reads back as
// another one (glibc writes U+00A5 as 0x5C, which reads back as "\").
struct Cp932Table : CodeMap
{
    std::array<ByteKind, 256> kind;
    std::array<char16_t, 256> single;
    // Double-byte code -> character; 0 when the two bytes are not a code.
    std::vector<char16_t> pair = std::vector<char16_t>(0x10000, 0);
};

Cp932Table buildCp932Table()
{
    Cp932Table table;
    table.kind.fill(ByteKind::Invalid);
    table.single.fill(0);
    const iconv_t decoder = iconv_open("UTF-16LE", "CP932");
    const iconv_t encoder = iconv_open("CP932", "UTF-16LE");
    const iconv_t none = reinterpret_cast<iconv_t>(-1);
    if (decoder == none || encoder == none) {
        // Without CP932 in the system only ASCII is text; every other byte is still kept.
        for (int b = 0; b < 0x80; ++b) {
            table.kind[b] = ByteKind::Single;
            table.single[b] = static_cast<char16_t>(b);
            table.code[b] = static_cast<quint16>(b);
        }
    } else {
        // Each character gets the first code that reads as it; further codes are gathered apart.
        CodeMapBuilder codes(&table);
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const int c = ConvertOne(decoder, &byte, 1);
            if (c >= 0) {
                table.kind[b] = ByteKind::Single;
                table.single[b] = static_cast<char16_t>(c);
                codes.add(static_cast<char16_t>(c), static_cast<quint16>(b));
            } else if (b >= 0x80) {
                table.kind[b] = ByteKind::Lead; // trusted only for pairs that convert below
            }
        }
        for (int lead = 0x80; lead < 256; ++lead) {
            if (table.kind[lead] != ByteKind::Lead)
                continue;
            for (int trail = 0; trail < 256; ++trail) {
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const int c = ConvertOne(decoder, bytes, 2);
                if (c <= 0)
                    continue;
                const auto code = static_cast<quint16>(lead << 8 | trail);
                table.pair[code] = static_cast<char16_t>(c);
                codes.add(static_cast<char16_t>(c), code);
            }
        }
        // The code glibc writes leads; a character it writes otherwise keeps its lowest code.
        codes.finish([encoder](char16_t c) {
            const QByteArray bytes = IconvBytes(encoder, c);
            if (bytes.size() == 1)
                return static_cast<quint16>(static_cast<uchar>(bytes[0]));
            if (bytes.size() == 2)
                return static_cast<quint16>(static_cast<uchar>(bytes[0]) << 8 | static_cast<uchar>(bytes[1]));
            return kNoCode;
        });
    }
    if (decoder != none)
        iconv_close(decoder);
    if (encoder != none)
        iconv_close(encoder);
    table.indexCodes();
    return table;
}

const Cp932Table &cp932Table()
{
    static const Cp932Table table = buildCp932Table();
    return table;
}

// The kinds of code that CP932 has twice, so that a new character can follow the kind a
// document used for its kin.
enum CodeKind { JisCode, NecRow13Code, NecSelectedIbmCode, IbmCode };

int kindOfCp932Code(quint16 code)
{
    const int lead = code >> 8;
    if (lead == 0x87)
        return NecRow13Code;
    if (lead == 0xED || lead == 0xEE)
        return NecSelectedIbmCode;
    if (lead >= 0xFA && lead <= 0xFC)
        return IbmCode;
    return JisCode;
}

// The length of the valid UTF-8 sequence that starts with a non-ASCII byte at p, or 0.
int utf8SequenceLength(const uchar *p, const uchar *end, char32_t *codePoint)
{
    const uchar c = *p;
    int trailing;
    char32_t value;
    if (c >= 0xC2 && c <= 0xDF) {
        trailing = 1;
        value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        trailing = 2;
        value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        trailing = 3;
        value = c & 0x07;
    } else {
        return 0;
    }
    if (end - p <= trailing)
        return 0;
    for (int i = 1; i <= trailing; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < smallest[trailing] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return trailing + 1;
}

// Whether bytes are valid UTF-8; stops at the first byte that cannot be, so CP932 documents are
// told apart at once.
bool isValidUtf8(QByteArrayView bytes, bool *hasNonAscii)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *end = p + bytes.size();
    *hasNonAscii = false;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        *hasNonAscii = true;
        char32_t codePoint;
        const int length = utf8SequenceLength(p, end, &codePoint);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

// Valid UTF-8 to text. Byte-order marks after the first are text (fromUtf8 would drop one more
// of them).
QString decodeValidUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

// UTF-8 that is not all valid to text: each byte outside a valid sequence becomes its placeholder.
QString decodeUtf8KeepingRawBytes(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    auto *o = reinterpret_cast<char16_t *>(out.data());
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        char32_t codePoint = *p;
        const int length = codePoint < 0x80 ? 1 : utf8SequenceLength(p, end, &codePoint);
        if (length == 0) {
            *o++ = RawBytePlaceholder(*p++);
        } else if (codePoint > 0xFFFF) {
            // Four bytes give two units, so the text never outgrows the bytes.
            *o++ = QChar::highSurrogate(codePoint);
            *o++ = QChar::lowSurrogate(codePoint);
            p += length;
        } else {
            *o++ = static_cast<char16_t>(codePoint);
            p += length;
        }
    }
    out.truncate(o - reinterpret_cast<char16_t *>(out.data()));
    return out;
}

// Text to UTF-8. A broken surrogate becomes U+FFFD, a placeholder its byte when rawBytes is set.
QByteArray encodeUtf8(const QString &text, bool rawBytes)
{
    if (text.isValidUtf16())
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size() * 3);
    const QStringView view(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < view.size(); ++i) {
        const char16_t c = view[i].unicode();
        if (!QChar::isSurrogate(c))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < view.size() && view[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        out += view.mid(start, i - start).toUtf8();
        if (rawBytes && c >= kFirstRawBytePlaceholder && c <= kLastRawBytePlaceholder)
            out += static_cast<char>(c - kFirstRawBytePlaceholder);
        else
            out += "\xEF\xBF\xBD";
        start = i + 1;
    }
    out += view.mid(start).toUtf8();
    return out;
}

} // namespace

QString DecodeCp932(const QByteArray &bytes, Cp932Choices *choices)
{
    bool complete = true;
    return ReadCp932(bytes, choices, &complete);
}

QString codecparts::ReadCp932(const QByteArray &bytes, Cp932Choices *choices, bool *complete)
{
    const Cp932Table &table = cp932Table();
    std::optional<ChoiceRecorder> recorder;
    if (choices) {
        *choices = Cp932Choices();
        recorder.emplace(choices);
    }
    // Every CP932 byte sequence decodes to at most one UTF-16 unit per byte.
    QString out(bytes.size(), Qt::Uninitialized);
    PrepareLargeBuffer(out.data(), out.size() * 2);
    auto *o = reinterpret_cast<char16_t *>(out.data());
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        const uchar b = *p;
        const ByteKind kind = table.kind[b];
        if (kind == ByteKind::Single) {
            *o++ = table.single[b];
            ++p;
            continue;
        }
        if (kind == ByteKind::Lead && end - p >= 2) {
            const auto code = static_cast<quint16>(b << 8 | p[1]);
            const char16_t c = table.pair[code];
            if (c != 0) {
                *o++ = c;
                if (recorder && table.isTwin(c))
                    recorder->note(c, code);
                p += 2;
                continue;
            }
        }
        // Not a code: keep the first byte as a placeholder and go on with the next one.
        *o++ = RawBytePlaceholder(b);
        *complete = false;
        ++p;
    }
    out.truncate(o - reinterpret_cast<char16_t *>(out.data()));
    if (recorder)
        recorder->finish();
    return out;
}

QByteArray EncodeCp932(const QString &text, const Cp932Choices &choices)
{
    const Cp932Table &table = cp932Table();
    std::optional<CodeChooser> chooser;
    if (!choices.isEmpty())
        chooser.emplace(table, choices, kindOfCp932Code);
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    // Two bytes per unit hold every code; only character references need more.
    QByteArray out(size * 2, Qt::Uninitialized);
    PrepareLargeBuffer(out.data(), out.size());
    char *o = out.data();
    char *limit = o + out.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        quint16 code = table.code[c];
        if (code != kNoCode) {
            if (chooser && table.isTwin(c))
                code = chooser->code(c, code);
            if (code < 0x100) {
                *o++ = static_cast<char>(code);
            } else {
                *o++ = static_cast<char>(code >> 8);
                *o++ = static_cast<char>(code & 0xFF);
            }
            continue;
        }
        if (QChar::isLowSurrogate(c) && IsPairTailOrPlaceholder(units, i)) {
            // Reached here, a low surrogate follows no high one: a kept byte.
            *o++ = static_cast<char>(c - kFirstRawBytePlaceholder);
            continue;
        }
        qsizetype consumed = 1;
        const char32_t reference = ReferencedCodePoint(units, size, i, &consumed);
        // Room for this reference and two bytes for each unit after it.
        const qsizetype needed = 12 + (size - i - consumed) * 2;
        if (limit - o < needed) {
            const qsizetype written = o - out.data();
            out.resize(std::max(out.size() * 2, written + needed));
            o = out.data() + written;
            limit = out.data() + out.size();
        }
        o = WriteCharacterReference(o, reference);
        i += consumed - 1;
    }
    out.truncate(o - out.data());
    return out;
}

namespace {

// Whether every byte is CP932 text.
bool isCleanCp932(QByteArrayView bytes)
{
    const Cp932Table &table = cp932Table();
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const ByteKind kind = table.kind[*p];
        if (kind == ByteKind::Single) {
            ++p;
        } else if (kind == ByteKind::Lead && end - p >= 2 && table.pair[quint16(*p << 8 | p[1])] != 0) {
            p += 2;
        } else {
            return false;
        }
    }
    return true;
}

// UTF-8 with or without a mark, as the bytes have it; a mark needs no valid UTF-8 after it.
// knownValid: the caller has checked that the bytes (with no mark) are valid UTF-8.
DecodedText decodeUtf8(const QByteArray &bytes, bool knownValid = false)
{
    DecodedText result;
    QByteArrayView body(bytes);
    result.encoding = TextEncoding::Utf8;
    if (bytes.startsWith(kByteOrderMark)) {
        body = body.sliced(kByteOrderMark.size());
        result.encoding = TextEncoding::Utf8WithBom;
    }
    bool hasNonAscii = false;
    if (knownValid || isValidUtf8(body, &hasNonAscii)) {
        result.text = decodeValidUtf8(body);
    } else {
        result.text = decodeUtf8KeepingRawBytes(body);
        result.cp932.rawUtf8Bytes = result.encoding == TextEncoding::Utf8;
        result.complete = false;
    }
    return result;
}

} // namespace

DecodedText DecodeText(const QByteArray &bytes)
{
    if (bytes.startsWith(kByteOrderMark))
        return decodeUtf8(bytes);
    bool hasNonAscii = false;
    if (isValidUtf8(bytes, &hasNonAscii) && hasNonAscii)
        return decodeUtf8(bytes, true);
    return DecodeText(bytes, TextEncoding::Cp932);
}

DecodedText DecodeText(const QByteArray &bytes, TextEncoding encoding)
{
    DecodedText result;
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        return decodeUtf8(bytes);
    case TextEncoding::Cp932:
        result.text = ReadCp932(bytes, &result.cp932, &result.complete);
        break;
    case TextEncoding::EucJp:
        result.text = ReadEucJp(bytes, &result.cp932, &result.complete);
        break;
    case TextEncoding::Iso2022Jp:
        result.text = ReadIso2022Jp(bytes, &result.cp932, &result.complete);
        break;
    }
    result.encoding = encoding;
    return result;
}

QByteArray EncodeText(const QString &text, TextEncoding encoding, const Cp932Choices &cp932)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return encodeUtf8(text, cp932.rawUtf8Bytes);
    case TextEncoding::Utf8WithBom:
        return kByteOrderMark + encodeUtf8(text, true);
    case TextEncoding::EucJp:
        return EncodeEucJp(text, cp932);
    case TextEncoding::Iso2022Jp:
        return EncodeIso2022Jp(text, cp932);
    case TextEncoding::Cp932:
        break;
    }
    return EncodeCp932(text, cp932);
}

QByteArray EncodeText(const QString &text, TextEncoding encoding)
{
    return EncodeText(text, encoding, Cp932Choices());
}

bool DecodesWithoutError(QByteArrayView bytes, TextEncoding encoding)
{
    bool hasNonAscii = false;
    switch (encoding) {
    case TextEncoding::Utf8:
        return isValidUtf8(bytes, &hasNonAscii);
    case TextEncoding::Utf8WithBom:
        return bytes.startsWith(kByteOrderMark) &&
               isValidUtf8(bytes.sliced(kByteOrderMark.size()), &hasNonAscii);
    case TextEncoding::Cp932:
        return isCleanCp932(bytes);
    case TextEncoding::EucJp:
        return IsCleanEucJp(bytes);
    case TextEncoding::Iso2022Jp:
        return IsCleanIso2022Jp(bytes);
    }
    return false;
}

qsizetype NextCharacterReference(QStringView text, qsizetype from, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        return -1; // UTF-8 holds every character; a broken surrogate becomes U+FFFD, not "&#N;"
    case TextEncoding::Cp932:
        return NextUnitWithoutCode(text, from, cp932Table().codeBits);
    case TextEncoding::EucJp:
        return NextEucJpReference(text, from);
    case TextEncoding::Iso2022Jp:
        return NextIso2022JpReference(text, from);
    }
    return -1;
}

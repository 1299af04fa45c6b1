#include "codec.h"

#include "largebuffer.h"

#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <mutex>

namespace {

// iconv descriptors are costly to open; one per direction serves the whole (single-threaded) program.
class IconvHandle
{
public:
    IconvHandle(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    iconv_t get()
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        return m_cd;
    }

private:
    iconv_t m_cd;
};

IconvHandle &decoder()
{
    static IconvHandle handle("UTF-16LE", "CP932");
    return handle;
}

IconvHandle &encoder()
{
    static IconvHandle handle("CP932", "UTF-16LE");
    return handle;
}

bool isPlaceholder(char16_t c)
{
    return c >= kFirstRawBytePlaceholder && c <= kLastRawBytePlaceholder;
}

void appendCharacterReference(QByteArray &out, char32_t codePoint)
{
    out += "&#";
    out += QByteArray::number(static_cast<uint>(codePoint));
    out += ';';
}

// Byte-order marks after the first are text (fromUtf8 would drop one more of them).
QString decodeUtf8KeepingMarks(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

} // namespace

QString DecodeCp932(const QByteArray &bytes)
{
    // Every CP932 byte sequence decodes to at most one UTF-16 unit per byte.
    QString out(bytes.size(), Qt::Uninitialized);
    PrepareLargeBuffer(out.data(), out.size() * 2);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char *outStart = reinterpret_cast<char *>(out.data());
    char *outPtr = outStart;
    size_t outLeft = static_cast<size_t>(out.size()) * 2;
    iconv_t cd = decoder().get();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            break; // cannot happen with the size above; stop rather than overrun
        // An invalid or truncated sequence: keep its first byte as a placeholder and go on.
        const auto byte = static_cast<unsigned char>(*in);
        const char16_t placeholder = kFirstRawBytePlaceholder + byte;
        std::memcpy(outPtr, &placeholder, 2);
        outPtr += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.truncate(static_cast<qsizetype>((outPtr - outStart) / 2));
    return out;
}

QByteArray EncodeCp932(const QString &text)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    char *in = reinterpret_cast<char *>(const_cast<char16_t *>(units));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    qsizetype written = 0;
    iconv_t cd = encoder().get();
    while (inLeft > 0) {
        char *outPtr = out.data() + written;
        size_t outLeft = static_cast<size_t>(out.size() - written);
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        written = outPtr - out.data();
        if (result != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2 + 16);
            continue;
        }
        // A character CP932 cannot hold: a placeholder goes back to its byte, anything else
        // becomes a character reference.
        out.truncate(written);
        const qsizetype index = (in - reinterpret_cast<const char *>(units)) / 2;
        const char16_t c = units[index];
        qsizetype consumed = 1;
        if (isPlaceholder(c)) {
            out += static_cast<char>(c - kFirstRawBytePlaceholder);
        } else if (QChar::isHighSurrogate(c) && index + 1 < text.size() && QChar::isLowSurrogate(units[index + 1])) {
            appendCharacterReference(out, QChar::surrogateToUcs4(c, units[index + 1]));
            consumed = 2;
        } else if (QChar::isSurrogate(c)) {
            appendCharacterReference(out, 0xFFFD); // a broken pair holds no character
        } else {
            appendCharacterReference(out, c);
        }
        in += consumed * 2;
        inLeft -= static_cast<size_t>(consumed) * 2;
        written = out.size();
        out.resize(written + static_cast<qsizetype>(inLeft) + 16);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.truncate(written);
    return out;
}

namespace {

// Whether bytes are valid UTF-8; stops at the first byte that cannot be, so CP932 documents are
// told apart at once.
bool isValidUtf8(const QByteArray &bytes, qsizetype from, bool *hasNonAscii)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + from;
    const auto *end = reinterpret_cast<const unsigned char *>(bytes.constData()) + bytes.size();
    *hasNonAscii = false;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        *hasNonAscii = true;
        int trailing;
        char32_t codePoint;
        if (c >= 0xC2 && c <= 0xDF) {
            trailing = 1;
            codePoint = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            trailing = 2;
            codePoint = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            trailing = 3;
            codePoint = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= trailing)
            return false;
        for (int i = 1; i <= trailing; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (p[i] & 0x3F);
        }
        const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[trailing] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        p += trailing + 1;
    }
    return true;
}

} // namespace

TextEncoding DetectEncoding(const QByteArray &bytes)
{
    bool hasNonAscii = false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return isValidUtf8(bytes, 3, &hasNonAscii) ? TextEncoding::Utf8WithBom : TextEncoding::Cp932;
    return isValidUtf8(bytes, 0, &hasNonAscii) && hasNonAscii ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

DecodedText DecodeText(const QByteArray &bytes)
{
    DecodedText result;
    result.encoding = DetectEncoding(bytes);
    switch (result.encoding) {
    case TextEncoding::Cp932:
        result.text = DecodeCp932(bytes);
        break;
    case TextEncoding::Utf8:
        result.text = decodeUtf8KeepingMarks(bytes);
        break;
    case TextEncoding::Utf8WithBom:
        result.text = decodeUtf8KeepingMarks(bytes.mid(3));
        break;
    }
    return result;
}

QByteArray EncodeText(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8WithBom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Cp932:
        break;
    }
    return EncodeCp932(text);
}

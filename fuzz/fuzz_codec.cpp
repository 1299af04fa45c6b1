// Any bytes decode and encode without harm; a decoded text without kept raw bytes encodes to
// bytes that decode to the same text. (Raw bytes next to a CP932 character that has two codes
// may pair up differently once that character is written in its usual code.)
#include "common/codec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const DecodedText decoded = DecodeText(bytes);
    const QByteArray encoded = EncodeText(decoded.text, decoded.encoding);
    bool hasRawBytes = false;
    for (const QChar c : decoded.text)
        hasRawBytes |= c.unicode() >= kFirstRawBytePlaceholder && c.unicode() <= kLastRawBytePlaceholder;
    // CP932 bytes can also be valid UTF-8 ("ﾂ①" is C2 87 40); such a text is read as UTF-8.
    const DecodedText again = DecodeText(encoded);
    if (!hasRawBytes && again.encoding == decoded.encoding && again.text != decoded.text)
        std::abort();
    // Arbitrary text (lone surrogates included) must encode without crashing.
    const QString raw(reinterpret_cast<const QChar *>(data), static_cast<qsizetype>(size / 2));
    const QByteArray rawEncoded = EncodeCp932(raw);
    if (rawEncoded.isEmpty() != raw.isEmpty())
        std::abort();
    return 0;
}

// Properties of the codec on any input:
// - any bytes, decoded and encoded again with what the decoding learnt, give back the very same
//   bytes: as a whole document, as CP932, EUC-JP, ISO-2022-JP and UTF-8 read by choice, and after
//   a UTF-8 byte-order mark;
// - any text without broken surrogates, encoded, reads back as the same text: exactly in UTF-8,
//   and in CP932 once the "&#N;" references are read as the characters they name on both sides
//   (so no character is ever written as a byte that reads as another one, or as a raw byte),
//   whatever record of CP932 codes is given; likewise in EUC-JP, and in ISO-2022-JP with the
//   escapes the bytes gave;
// - arbitrary text, broken surrogates included, encodes without harm.
#include "common/codec.h"

#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Stops the run where a property fails, naming the line.
void check(bool ok, int line = __builtin_LINE())
{
    if (!ok) {
        std::fprintf(stderr, "property at line %d failed\n", line);
        std::abort();
    }
}

// "&#N;" references read as the characters they name; anything else is left as it is.
QString resolveReferences(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 2 < text.size() && text[i + 1] == u'#') {
            qsizetype end = i + 2;
            char32_t value = 0;
            while (end < text.size() && text[end].isDigit() && text[end].unicode() < 0x80 &&
                   value <= 0x10FFFF)
                value = value * 10 + (text[end++].unicode() - u'0');
            const bool isCharacter = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
            if (end > i + 2 && end < text.size() && text[end] == u';' && isCharacter) {
                // Not QString::fromUcs4, which takes U+FEFF for a byte-order mark and drops it.
                if (QChar::requiresSurrogates(value)) {
                    out += QChar(QChar::highSurrogate(value));
                    out += QChar(QChar::lowSurrogate(value));
                } else {
                    out += QChar(char16_t(value));
                }
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text with each broken surrogate replaced by U+FFFD.
QString withoutBrokenSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar(0xFFFD);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const DecodedText decoded = DecodeText(bytes);
    check(EncodeText(decoded.text, decoded.encoding, decoded.cp932) == bytes);
    Cp932Choices choices;
    const QString cp932Text = DecodeCp932(bytes, &choices);
    check(EncodeCp932(cp932Text, choices) == bytes);
    std::vector<DecodedText> chosen;
    for (const TextEncoding encoding : {TextEncoding::EucJp, TextEncoding::Iso2022Jp, TextEncoding::Utf8}) {
        chosen.push_back(DecodeText(bytes, encoding));
        check(EncodeText(chosen.back().text, chosen.back().encoding, chosen.back().cp932) == bytes);
    }
    const QByteArray marked = "\xEF\xBB\xBF" + bytes;
    const DecodedText markedText = DecodeText(marked);
    check(EncodeText(markedText.text, markedText.encoding, markedText.cp932) == marked);

    // The same bytes as UTF-16 text: once as they are, once made valid.
    const QString raw(reinterpret_cast<const QChar *>(data), static_cast<qsizetype>(size / 2));
    check(EncodeCp932(raw, choices).isEmpty() == raw.isEmpty());
    const QString text = withoutBrokenSurrogates(raw);
    for (const Cp932Choices &record : {Cp932Choices(), choices}) {
        const QString back = DecodeCp932(EncodeCp932(text, record));
        check(resolveReferences(back) == resolveReferences(text));
    }
    for (const DecodedText &learnt : {chosen[0], chosen[1]}) {
        for (const Cp932Choices &record : {Cp932Choices(), learnt.cp932}) {
            const QString back = DecodeText(EncodeText(text, learnt.encoding, record), learnt.encoding).text;
            check(resolveReferences(back) == resolveReferences(text));
        }
    }
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf8WithBom}) {
        QByteArray utf8 = EncodeText(text, encoding);
        if (encoding == TextEncoding::Utf8WithBom)
            utf8.remove(0, 3);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString back = decoder.decode(utf8);
        check(back == text && !decoder.hasError());
    }
    return 0;
}

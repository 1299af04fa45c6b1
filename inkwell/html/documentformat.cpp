#include "inkwell/html/documentformat.h"

#include "inkwell/html/charsetdeclaration.h"
#include "inkwell/html/statisticalcharsetdetector.h"

#include <algorithm>
#include <optional>

namespace {

// Whether two encodings write text alike (UTF-8 with and without a mark do).
bool sameCharset(TextEncoding a, TextEncoding b)
{
    const auto plain = [](TextEncoding e) { return e == TextEncoding::Utf8WithBom ? TextEncoding::Utf8 : e; };
    return plain(a) == plain(b);
}

// How many kana a text holds: hiragana, katakana and half-width katakana.
qsizetype kanaIn(const QString &text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3041 && u <= 0x30FF) || (u >= 0xFF66 && u <= 0xFF9F);
    });
}

OpenedDocument openedDocument(const QByteArray &bytes, DecodedText decoded)
{
    OpenedDocument document;
    document.boxText = BoxTextFromFile(std::move(decoded.text), &document.format.lineEnds);
    document.format.encoding = decoded.encoding;
    document.format.cp932 = std::move(decoded.cp932);
    document.declaredCharset = DeclaredCharset(bytes);
    if (!document.declaredCharset.isEmpty())
        document.declarationDisagrees =
            !sameCharset(EncodingOfCharset(document.declaredCharset), document.format.encoding);
    return document;
}

} // namespace

namespace {

// The encoding of bytes (DetectEncoding). When deciding it needed the bytes read as CP932,
// *cp932 receives that reading: most pages are CP932, and are read once.
TextEncoding detectEncoding(const QByteArray &bytes, std::optional<DecodedText> *cp932Reading)
{
    static const QByteArray mark = QByteArrayLiteral("\xEF\xBB\xBF");
    if (bytes.startsWith(mark))
        return TextEncoding::Utf8WithBom;
    if (HasIso2022JpEscapes(bytes))
        return TextEncoding::Iso2022Jp;
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return uchar(b) < 0x80; });
    if (ascii)
        return DeclaredEncoding(bytes).value_or(TextEncoding::Cp932);
    if (DecodesWithoutError(bytes, TextEncoding::Utf8))
        return TextEncoding::Utf8;
    const std::optional<TextEncoding> declared = KnownEncodingOfCharset(DeclaredCharset(bytes));
    // CP932 text stops the EUC-JP check at its first kana; EUC-JP text mostly stops the CP932
    // check soon too, but when EUC-JP has failed CP932 is the likely answer: read it whole.
    const bool eucJp = DecodesWithoutError(bytes, TextEncoding::EucJp);
    if (declared == TextEncoding::EucJp && eucJp)
        return TextEncoding::EucJp;
    bool cp932 = false;
    if (eucJp) {
        cp932 = DecodesWithoutError(bytes, TextEncoding::Cp932);
    } else {
        *cp932Reading = DecodeText(bytes, TextEncoding::Cp932);
        cp932 = (*cp932Reading)->complete;
    }
    if (declared == TextEncoding::Cp932 && cp932)
        return TextEncoding::Cp932;
    if (eucJp != cp932)
        return eucJp ? TextEncoding::EucJp : TextEncoding::Cp932;
    if (const std::optional<TextEncoding> guess = StatisticalCharsetDetector::japaneseEncodingOf(bytes))
        return *guess;
    // Too little text for the model (half-width katakana alone, say): Japanese is rarely written
    // without kana, and one encoding's kana read in the other are kanji.
    if (eucJp && kanaIn(DecodeEucJp(bytes)) > kanaIn(DecodeCp932(bytes)))
        return TextEncoding::EucJp;
    return TextEncoding::Cp932;
}

} // namespace

TextEncoding DetectEncoding(const QByteArray &bytes)
{
    std::optional<DecodedText> cp932;
    return detectEncoding(bytes, &cp932);
}

OpenedDocument DecodeDocument(const QByteArray &bytes)
{
    std::optional<DecodedText> cp932;
    const TextEncoding encoding = detectEncoding(bytes, &cp932);
    if (encoding == TextEncoding::Cp932 && cp932)
        return openedDocument(bytes, std::move(*cp932));
    return openedDocument(bytes, DecodeText(bytes, encoding));
}

OpenedDocument DecodeDocument(const QByteArray &bytes, TextEncoding encoding)
{
    return openedDocument(bytes, DecodeText(bytes, encoding));
}

QByteArray DocumentBytes(const QString &boxText, const DocumentFormat &format)
{
    return EncodeText(FileTextFromBox(boxText, format.lineEnds), format.encoding, format.cp932);
}

DocumentFormat NewDocumentFormat(const OpenedDocument &templateDocument)
{
    DocumentFormat format = templateDocument.format;
    if (templateDocument.declaredCharset.isEmpty())
        return format;
    const TextEncoding declared = EncodingOfCharset(templateDocument.declaredCharset);
    if (sameCharset(declared, format.encoding))
        return format;
    return ConvertedFormat(format, declared);
}

DocumentFormat ConvertedFormat(const DocumentFormat &format, TextEncoding encoding)
{
    DocumentFormat converted;
    converted.encoding = encoding;
    converted.lineEnds = format.lineEnds;
    return converted;
}

/*
 * Turns a document's bytes into the text of the source box and back. DecodeDocument decodes first
 * and then converts the line ends, keeping what it learnt of both in the format; DocumentBytes
 * takes the same two steps in reverse order.
 */
#include "documentformat.h"

OpenedDocument DecodeDocument(const QByteArray &bytes)
{
    DecodedText decoded = DecodeText(bytes);
    OpenedDocument document;
    document.boxText = BoxTextFromFile(std::move(decoded.text), &document.format.lineEnds);
    document.format.encoding = decoded.encoding;
    document.format.cp932 = std::move(decoded.cp932);
    document.declaredCharset = std::move(decoded.declaredCharset);
    document.declarationDisagrees = decoded.declarationDisagrees;
    return document;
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
    // A template read as CP932 that declares UTF-8 gives a UTF-8 document; one read in another
    // encoding keeps it unless it declares CP932.
    if (EncodingOfCharset(templateDocument.declaredCharset) == TextEncoding::Cp932)
        format.encoding = TextEncoding::Cp932;
    else if (format.encoding == TextEncoding::Cp932)
        format.encoding = TextEncoding::Utf8;
    return format;
}

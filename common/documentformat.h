#pragma once

#include "codec.h"
#include "lineends.h"

#include <QByteArray>
#include <QString>

// How a document's bytes are made from its text: learnt when it is opened, kept with it, and
// used for every write of it (working copy, overwrite save, Save As).
struct DocumentFormat
{
    TextEncoding encoding = TextEncoding::Cp932;
    Cp932Choices cp932;
    LineEnds lineEnds = LineEnds::CrLf;

    bool operator==(const DocumentFormat &other) const = default;
};

// A document's bytes as the source box shows them, and how to write them back.
struct OpenedDocument
{
    QString boxText;
    DocumentFormat format;
    // The charset the document names for itself, as written; empty when it names none.
    QString declaredCharset;
    // Whether that charset stands for another encoding than the one the bytes were read in
    // (Shift_JIS bytes declaring UTF-8, UTF-8 bytes declaring Shift_JIS).
    bool declarationDisagrees = false;
};

// Reads a document's bytes, learning its encoding, CP932 codes and line-end style from them.
OpenedDocument DecodeDocument(const QByteArray &bytes);

// The bytes of a document whose box holds boxText: line breaks in the document's style, one
// break added when the text does not end with one, in its encoding with its CP932 codes. The
// box text of an unchanged document gives back the bytes it was read from when they ended with
// a line break and their line ends were not mixed.
QByteArray DocumentBytes(const QString &boxText, const DocumentFormat &format);

// The format of a new document made from a template: the template's line ends and CP932 codes,
// in the encoding the template declares (a UTF-8 mark it has is kept), or in the encoding of its
// bytes when it declares none.
DocumentFormat NewDocumentFormat(const OpenedDocument &templateDocument);

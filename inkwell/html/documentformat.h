#pragma once

#include "common/codec.h"
#include "common/lineends.h"

#include <QByteArray>
#include <QString>

// How a document's bytes are made from its text: learnt when it is opened, kept with it, and
// used for every write of it (working copy, overwrite save, Save As).
struct DocumentFormat
{
    TextEncoding encoding = TextEncoding::Cp932;
    // What the decoding learnt that writing needs (codes, escapes); see Cp932Choices.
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

// The encoding a document's bytes are in, decided in this order:
// - a UTF-8 byte-order mark: UTF-8 with a mark;
// - 7-bit bytes with ISO-2022-JP escapes: ISO-2022-JP;
// - valid UTF-8 holding a byte that is not ASCII: UTF-8;
// - ASCII-only bytes: the encoding their declaration names (CP932 when they name none, or one of
//   no Japanese encoding);
// - a declaration naming EUC-JP or Shift_JIS whose encoding reads the bytes without an error;
// - the one of EUC-JP and CP932 that reads them without an error;
// - the one a statistical model of Japanese text takes them for;
// - EUC-JP when both read them without an error and it reads more kana (half-width katakana
//   alone, too few for the model, are kanji in CP932);
// - CP932.
// The bytes' own evidence (a mark, escapes, multi-byte UTF-8) goes before the declaration: a
// declaration left behind by a conversion is more common than text that reads as all three.
TextEncoding DetectEncoding(const QByteArray &bytes);

// Reads a document's bytes, learning its encoding (DetectEncoding), codes and line-end style.
OpenedDocument DecodeDocument(const QByteArray &bytes);

// Reads a document's bytes in the encoding the user chose for it (UTF-8 chosen for bytes with a
// mark reads as UTF-8 with a mark); bytes that are not text in it become placeholders, kept.
OpenedDocument DecodeDocument(const QByteArray &bytes, TextEncoding encoding);

// The bytes of a document whose box holds boxText: line breaks in the document's style, one
// break added when the text does not end with one, in its encoding with its CP932 codes. The
// box text of an unchanged document gives back the bytes it was read from when they ended with
// a line break and their line ends were not mixed.
QByteArray DocumentBytes(const QString &boxText, const DocumentFormat &format);

// The format of a new document made from a template: the template's line ends, in the encoding
// the template declares (a UTF-8 mark it has is kept; CP932 for a name of no Japanese encoding),
// or in the encoding of its bytes when it declares none; its codes when that is its own encoding.
DocumentFormat NewDocumentFormat(const OpenedDocument &templateDocument);

// The format of a document converted to encoding: its line ends, and nothing of the record of
// its old encoding's codes.
DocumentFormat ConvertedFormat(const DocumentFormat &format, TextEncoding encoding);

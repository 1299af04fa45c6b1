#pragma once

#include "inkwell/html/textedits.h"

#include "common/codec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// How a page names its charset.
enum class CharsetDeclarationKind {
    // <meta charset="...">
    MetaCharset,
    // <meta http-equiv="Content-Type" content="text/html; charset=...">
    HttpEquivContent,
    // <?xml version="1.0" encoding="..."?>
    XmlEncoding,
};

// A charset declaration in a text: where its name stands (offset and length in UTF-16 code units,
// quotes and surrounding blanks left out), how it is written, and the name as written.
struct CharsetDeclaration
{
    qsizetype offset = 0;
    qsizetype length = 0;
    CharsetDeclarationKind kind = CharsetDeclarationKind::MetaCharset;
    QString charset;

    bool operator==(const CharsetDeclaration &other) const = default;
};

// The declarations of a text before its <body> tag (in all of it when it has none), in order:
// <meta charset=...>, <meta http-equiv="Content-Type" content="...; charset=...">, <?xml ...
// encoding=...?>, in any case, with quotes of either kind or none and blanks around "=".
// Comments are skipped; a comment or tag that the text cuts off ends the search.
QList<CharsetDeclaration> FindCharsetDeclarations(QStringView text);

// The first of them: the one that names the page's charset.
std::optional<CharsetDeclaration> FindCharsetDeclaration(QStringView text);

// The edit that makes text declare charset as one change: each declaration naming another
// encoding gets the new name (one edit from the first such name to the last, the text between
// kept). A text with no declaration gets "<meta charset=\"...\">" on a line of its own after its
// first <head> tag, in capitals (<META CHARSET="...">) after a <HEAD> written in capitals, closed
// with " />" in an XHTML page (an <html> tag with xmlns); lines break with "\n", as in the box.
// Nothing when every declaration already names the charset's encoding, or there is no <head>.
std::optional<TextEdit> CharsetDeclarationEdit(const QString &text, const QString &charset);

// The charset a document's bytes name for itself in their first 1024 bytes, as written: the
// first declaration there (as FindCharsetDeclarations reads them, up to the 1024th byte whatever
// it holds); surrounding blanks are left out. Empty when there is none.
QString DeclaredCharset(const QByteArray &bytes);

// The encoding a charset name stands for, in any case, blanks around it ignored: "UTF-8",
// "utf8"; "Shift_JIS", "SJIS", "Windows-31J", "CP932", "MS_Kanji"; "EUC-JP", "eucJP-ms",
// "CP51932"; "ISO-2022-JP". Nothing for any other name.
std::optional<TextEncoding> KnownEncodingOfCharset(const QString &name);

// As KnownEncodingOfCharset, with Cp932 for any other name.
TextEncoding EncodingOfCharset(const QString &name);

// The encoding a text declares for itself (EncodingOfCharset of DeclaredCharset), or none.
std::optional<TextEncoding> DeclaredEncoding(const QByteArray &bytes);

// The name a declaration gives an encoding: "Shift_JIS", "UTF-8" (with or without a mark),
// "EUC-JP", "ISO-2022-JP".
QString CharsetName(TextEncoding encoding);

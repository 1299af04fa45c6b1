/*
 * Finds where a page's text names its charset, maps charset names to encodings and back, and
 * builds the edit that changes or adds a declaration. The scan moves from one "<" outside comments
 * to the next, reads the attributes of meta and ?xml tags, and turns a charset found there into an
 * offset, a length and a name. Both the editing of a text and the reading of raw bytes rest on
 * this one scan, so a change to it reaches both. The helpers pass views into the caller's text,
 * which must outlive them, while a finished declaration holds its own copy of the name.
 */
#include "inkwell/html/charsetdeclaration.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

// How far the bytes of a document are searched for its declaration.
constexpr qsizetype kDeclarationBytes = 1024;

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Only A to Z change, so a non-ASCII letter never matches an ASCII one, as full Unicode case
// folding could allow.
char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Whether text equals word (lower-case ASCII) in any case of its ASCII letters.
bool equalsNoCase(QStringView text, QStringView word)
{
    if (text.size() != word.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (asciiLower(text[i].unicode()) != word[i].unicode())
            return false;
    }
    return true;
}

bool startsWithNoCase(QStringView text, qsizetype at, QStringView word)
{
    // The length test comes first because sliced must not reach past the end; an offset beyond the
    // end gives a negative rest and so false.
    return text.size() - at >= word.size() && equalsNoCase(text.sliced(at, word.size()), word);
}

// One attribute of a tag: its name and where its value stands in the text.
struct Attribute
{
    QStringView name;
    qsizetype valueOffset = 0;
    QStringView value;
};
using Attributes = QVarLengthArray<Attribute, 8>;

// Reads the attributes of the tag whose name ends at `at`, up to its ">"; *close receives the
// offset after it. False when the text ends before a value or the tag does.
bool readAttributes(QStringView text, qsizetype at, Attributes *attributes, qsizetype *close)
{
    const qsizetype size = text.size();
    qsizetype i = at;
    for (;;) {
        // A "?" counts as filler here so that the "?>" of an XML declaration ends like a plain
        // ">".
        while (i < size && (isBlank(text[i].unicode()) || text[i] == u'/' || text[i] == u'?'))
            ++i;
        if (i >= size)
            return false;
        if (text[i] == u'>') {
            *close = i + 1;
            return true;
        }
        // This character is no blank, "/", "?" or ">", so either the name takes at least one
        // character or it is "=" and the value branch moves on: each round advances.
        const qsizetype nameStart = i;
        while (i < size && !isBlank(text[i].unicode()) && text[i] != u'=' && text[i] != u'>' &&
               text[i] != u'/')
            ++i;
        Attribute attribute{text.sliced(nameStart, i - nameStart), i, {}};
        qsizetype j = i;
        while (j < size && isBlank(text[j].unicode()))
            ++j;
        if (j < size && text[j] == u'=') {
            ++j;
            while (j < size && isBlank(text[j].unicode()))
                ++j;
            if (j >= size)
                return false;
            if (text[j] == u'"' || text[j] == u'\'') {
                const qsizetype end = text.indexOf(text[j], j + 1);
                if (end < 0)
                    return false;
                attribute.valueOffset = j + 1;
                attribute.value = text.sliced(j + 1, end - j - 1);
                i = end + 1;
            } else {
                // Stopping at "/" and "?" keeps the end of a tag out of an unquoted value: "<meta
                // charset=utf-8/>" gives "utf-8".
                const qsizetype valueStart = j;
                while (j < size && !isBlank(text[j].unicode()) && text[j] != u'>' && text[j] != u'/' &&
                       text[j] != u'?')
                    ++j;
                if (j >= size)
                    return false; // the name may go on past the part that is read
                attribute.valueOffset = valueStart;
                attribute.value = text.sliced(valueStart, j - valueStart);
                i = j;
            }
        }
        attributes->append(attribute);
    }
}

const Attribute *findAttribute(const Attributes &attributes, QStringView name)
{
    // When a name is repeated the first one counts. The result points into the list and holds only
    // while the list is unchanged.
    for (const Attribute &attribute : attributes) {
        if (equalsNoCase(attribute.name, name))
            return &attribute;
    }
    return nullptr;
}

// The name in value at valueOffset, blanks around it left out.
CharsetDeclaration declarationOf(QStringView value, qsizetype valueOffset, CharsetDeclarationKind kind)
{
    // Trimming yields a view into the same characters, so the distance between the two starts is
    // the number of leading blanks: " utf-8" at offset 20 gives offset 21 and length 5. An
    // all-blank value gives length 0.
    const QStringView name = value.trimmed();
    const qsizetype start = name.isEmpty() ? 0 : name.data() - value.data();
    return {valueOffset + start, name.size(), kind, name.toString()};
}

// "text/html; charset=Shift_JIS" -> where "Shift_JIS" stands in content; nothing when the content
// names no charset.
std::optional<qsizetype> charsetInContent(QStringView content, qsizetype *length)
{
    for (qsizetype at = 0; at + 7 <= content.size(); ++at) {
        if (!startsWithNoCase(content, at, u"charset"))
            continue;
        // The 7 is the length of "charset". In "text/html; charset=Shift_JIS" the word stands at
        // 11, "=" at 18 and the name at 19, with length 9.
        qsizetype i = at + 7;
        while (i < content.size() && isBlank(content[i].unicode()))
            ++i;
        if (i >= content.size() || content[i] != u'=')
            continue;
        ++i;
        while (i < content.size() && isBlank(content[i].unicode()))
            ++i;
        if (i < content.size() && (content[i] == u'"' || content[i] == u'\'')) {
            const qsizetype close = content.indexOf(content[i], i + 1);
            if (close < 0)
                return std::nullopt;
            *length = close - i - 1;
            return i + 1;
        }
        const qsizetype start = i;
        while (i < content.size() && !isBlank(content[i].unicode()) && content[i] != u';')
            ++i;
        *length = i - start;
        return start;
    }
    return std::nullopt;
}

// A start tag at `at` named name ("meta", "?xml"): the name ends in a blank, "/" or ">".
bool isTagNamed(QStringView text, qsizetype at, QStringView name)
{
    // When the text ends right after the name, the name may go on, so it does not count;
    // "<metadata>" fails too, as "d" follows "meta".
    const qsizetype nameEnd = at + 1 + name.size();
    if (!startsWithNoCase(text, at + 1, name) || nameEnd >= text.size())
        return false;
    const QChar after = text[nameEnd];
    return isBlank(after.unicode()) || after == u'/' || after == u'>';
}

// The next "<" from from on that is not inside a comment; -1 when there is none, or a comment
// never closes.
qsizetype nextTagOpener(QStringView text, qsizetype from)
{
    for (qsizetype at = text.indexOf(u'<', from); at >= 0; at = text.indexOf(u'<', at + 1)) {
        if (!text.sliced(at).startsWith(u"<!--"))
            return at;
        const qsizetype close = text.indexOf(u"-->", at + 4);
        if (close < 0)
            return -1;
        // This is the ">" of "-->"; the loop's own step then searches from the character after it.
        at = close + 2;
    }
    return -1;
}

// The declarations of text up to its <body> when stopAtBody, in order; all of them, or the
// first only.
QList<CharsetDeclaration> scanDeclarations(QStringView text, bool stopAtBody, bool firstOnly)
{
    QList<CharsetDeclaration> found;
    for (qsizetype at = nextTagOpener(text, 0); at >= 0; at = nextTagOpener(text, at + 1)) {
        if (stopAtBody && isTagNamed(text, at, u"body"))
            break;
        const bool xml = isTagNamed(text, at, u"?xml");
        const bool meta = !xml && isTagNamed(text, at, u"meta");
        if (!xml && !meta)
            continue;
        Attributes attributes;
        qsizetype close = 0;
        // "<meta" and "<?xml" are both 5 characters long, so one offset serves both. A tag cut off
        // by the end of the text ends the scan, and what was found before it is kept.
        if (!readAttributes(text, at + 5, &attributes, &close))
            break;
        std::optional<CharsetDeclaration> declaration;
        if (xml) {
            if (const Attribute *encoding = findAttribute(attributes, u"encoding"))
                declaration = declarationOf(encoding->value, encoding->valueOffset,
                                            CharsetDeclarationKind::XmlEncoding);
        } else if (const Attribute *charset = findAttribute(attributes, u"charset")) {
            // A charset attribute goes before http-equiv in the same tag, so one tag gives at most
            // one declaration.
            declaration =
                declarationOf(charset->value, charset->valueOffset, CharsetDeclarationKind::MetaCharset);
        } else if (const Attribute *httpEquiv = findAttribute(attributes, u"http-equiv");
                   httpEquiv && equalsNoCase(httpEquiv->value.trimmed(), u"content-type")) {
            const Attribute *content = findAttribute(attributes, u"content");
            qsizetype length = 0;
            const std::optional<qsizetype> start =
                content ? charsetInContent(content->value, &length) : std::nullopt;
            if (start) {
                // The start counts within the content value, so the value's own offset is added: a
                // value at 40 with its name at 19 gives 59.
                const CharsetDeclaration named =
                    declarationOf(content->value.sliced(*start, length), content->valueOffset + *start,
                                  CharsetDeclarationKind::HttpEquivContent);
                // "charset=" with nothing after it yields an empty name, which is dropped here so
                // the scan can find a later declaration.
                if (!named.charset.isEmpty())
                    declaration = named;
            }
        }
        if (declaration) {
            found.append(*declaration);
            if (firstOnly)
                break;
        }
    }
    return found;
}

// The first start tag named name, and the offset after its ">"; nothing when there is none.
std::optional<std::pair<qsizetype, qsizetype>> findStartTag(QStringView text, QStringView name,
                                                            Attributes *attributes)
{
    for (qsizetype at = nextTagOpener(text, 0); at >= 0; at = nextTagOpener(text, at + 1)) {
        if (!isTagNamed(text, at, name))
            continue;
        qsizetype close = 0;
        if (!readAttributes(text, at + 1 + name.size(), attributes, &close))
            return std::nullopt;
        return std::pair(at, close);
    }
    return std::nullopt;
}

// The <meta charset> line inserted after the <head> tag of a text that declares nothing.
std::optional<TextEdit> insertedDeclaration(const QString &text, const QString &charset)
{
    Attributes headAttributes;
    const auto head = findStartTag(text, u"head", &headAttributes);
    if (!head)
        return std::nullopt;
    const QStringView headName = QStringView(text).sliced(head->first + 1, 4);
    const bool capitals = headName == u"HEAD";
    Attributes htmlAttributes;
    const bool xhtml =
        findStartTag(text, u"html", &htmlAttributes) && findAttribute(htmlAttributes, u"xmlns");
    QString meta = capitals ? QStringLiteral("<META CHARSET=\"%1\"") : QStringLiteral("<meta charset=\"%1\"");
    meta = meta.arg(charset) + (xhtml ? QStringLiteral(" />") : QStringLiteral(">"));

    // After a head tag that ends its line the new line comes first in the next, indented as that
    // line is; after one that text follows, it is put between them.
    const qsizetype afterTag = head->second;
    qsizetype lineEnd = afterTag;
    while (lineEnd < text.size() && (text[lineEnd] == u' ' || text[lineEnd] == u'\t'))
        ++lineEnd;
    if (lineEnd < text.size() && text[lineEnd] == u'\n') {
        // With "<head>\n  <title>" the tag ends at 6, the next line starts at 7 and its indent is
        // two spaces, so the edit at 7 puts the new line above the title with the same indent.
        const qsizetype nextLine = lineEnd + 1;
        qsizetype indentEnd = nextLine;
        while (indentEnd < text.size() && (text[indentEnd] == u' ' || text[indentEnd] == u'\t'))
            ++indentEnd;
        const QString indent = text.mid(nextLine, indentEnd - nextLine);
        return TextEdit{nextLine, 0, indent + meta + u'\n'};
    }
    if (lineEnd >= text.size())
        return TextEdit{afterTag, 0, u'\n' + meta};
    return TextEdit{afterTag, 0, u'\n' + meta + u'\n'};
}

} // namespace

QList<CharsetDeclaration> FindCharsetDeclarations(QStringView text)
{
    return scanDeclarations(text, true, false);
}

std::optional<CharsetDeclaration> FindCharsetDeclaration(QStringView text)
{
    const QList<CharsetDeclaration> found = scanDeclarations(text, true, true);
    if (found.isEmpty())
        return std::nullopt;
    return found.front();
}

std::optional<TextEdit> CharsetDeclarationEdit(const QString &text, const QString &charset)
{
    const QList<CharsetDeclaration> declarations = FindCharsetDeclarations(text);
    if (declarations.isEmpty())
        return insertedDeclaration(text, charset);
    const std::optional<TextEncoding> wanted = KnownEncodingOfCharset(charset);
    QList<CharsetDeclaration> others;
    for (const CharsetDeclaration &declaration : declarations) {
        const std::optional<TextEncoding> named = KnownEncodingOfCharset(declaration.charset);
        // Encodings are compared when the wanted name is known, so "sjis" stays when "Shift_JIS"
        // is asked for and an unknown name is replaced. Otherwise the names themselves are
        // compared, with charset lowered because equalsNoCase lowers only its first argument.
        const bool same = wanted ? named == wanted : equalsNoCase(declaration.charset, charset.toLower());
        if (!same)
            others.append(declaration);
    }
    if (others.isEmpty())
        return std::nullopt;
    const CharsetDeclaration &first = others.front();
    const CharsetDeclaration &last = others.back();
    // The span runs from the start of the first name to the end of the last: names at 30 with
    // length 6 and at 80 with length 4 give offset 30 and length 54.
    TextEdit edit{first.offset, last.offset + last.length - first.offset, QString()};
    qsizetype at = first.offset;
    for (const CharsetDeclaration &declaration : others) {
        // Copies what stands between two replaced names, matching declarations included; the first
        // round copies nothing. This needs the declarations in text order.
        edit.text += QStringView(text).sliced(at, declaration.offset - at);
        edit.text += charset;
        at = declaration.offset + declaration.length;
    }
    return edit;
}

QString DeclaredCharset(const QByteArray &bytes)
{
    // Declarations are ASCII: read as Latin-1, every byte stays one unit of the same value.
    const QString head = QString::fromLatin1(bytes.first(std::min(bytes.size(), kDeclarationBytes)));
    // A body tag does not stop this scan, since the byte limit already bounds it. A tag that
    // crosses the limit counts as cut off and declares nothing.
    const QList<CharsetDeclaration> found = scanDeclarations(head, false, true);
    return found.isEmpty() ? QString() : found.front().charset;
}

std::optional<TextEncoding> KnownEncodingOfCharset(const QString &name)
{
    // Entries must be in lower case, as equalsNoCase lowers only the name it is given. None gives
    // Utf8WithBom, because a name says nothing about a mark.
    static const struct
    {
        const char16_t *name;
        TextEncoding encoding;
    } names[] = {
        {u"utf-8", TextEncoding::Utf8},
        {u"utf8", TextEncoding::Utf8},
        {u"shift_jis", TextEncoding::Cp932},
        {u"shift-jis", TextEncoding::Cp932},
        {u"sjis", TextEncoding::Cp932},
        {u"x-sjis", TextEncoding::Cp932},
        {u"windows-31j", TextEncoding::Cp932},
        {u"cp932", TextEncoding::Cp932},
        {u"ms932", TextEncoding::Cp932},
        {u"ms_kanji", TextEncoding::Cp932},
        {u"csshiftjis", TextEncoding::Cp932},
        {u"euc-jp", TextEncoding::EucJp},
        {u"eucjp", TextEncoding::EucJp},
        {u"x-euc-jp", TextEncoding::EucJp},
        {u"euc-jp-ms", TextEncoding::EucJp},
        {u"eucjp-ms", TextEncoding::EucJp},
        {u"cp51932", TextEncoding::EucJp},
        {u"cseucpkdfmtjapanese", TextEncoding::EucJp},
        {u"iso-2022-jp", TextEncoding::Iso2022Jp},
        {u"csiso2022jp", TextEncoding::Iso2022Jp},
    };
    const QStringView trimmed = QStringView(name).trimmed();
    for (const auto &known : names) {
        if (equalsNoCase(trimmed, QStringView(known.name)))
            return known.encoding;
    }
    return std::nullopt;
}

TextEncoding EncodingOfCharset(const QString &name)
{
    return KnownEncodingOfCharset(name).value_or(TextEncoding::Cp932);
}

std::optional<TextEncoding> DeclaredEncoding(const QByteArray &bytes)
{
    // An empty name means none was declared and gives nothing, while an unknown name still gives
    // Cp932.
    const QString name = DeclaredCharset(bytes);
    if (name.isEmpty())
        return std::nullopt;
    return EncodingOfCharset(name);
}

QString CharsetName(TextEncoding encoding)
{
    // Each name returned here is in the table of KnownEncodingOfCharset and leads back to the same
    // encoding, except that Utf8WithBom comes back as Utf8. Cp932 leaves the switch for the return
    // at the end.
    switch (encoding) {
    case TextEncoding::Cp932:
        break;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        return QStringLiteral("UTF-8");
    case TextEncoding::EucJp:
        return QStringLiteral("EUC-JP");
    case TextEncoding::Iso2022Jp:
        return QStringLiteral("ISO-2022-JP");
    }
    return QStringLiteral("Shift_JIS");
}

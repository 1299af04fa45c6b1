#include "inkwell/html/htmltags.h"

#include "inkwell/html/htmltokens.h"

#include <algorithm>
#include <optional>

namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Puts the line tokenizer's runs back together into tags. Runs of one kind that touch are
// merged ("<br/><img " is one Tag run), so the markup runs are read character by character; the
// names and values come as runs of their own, and a quoted value continues over lines.
class TagBuilder
{
public:
    explicit TagBuilder(QStringView text) : m_text(text) {}

    QList<HtmlTag> run()
    {
        HtmlScanState state;
        qsizetype lineStart = 0;
        for (;;) {
            qsizetype lineEnd = m_text.indexOf(u'\n', lineStart);
            if (lineEnd < 0)
                lineEnd = m_text.size();
            for (const HtmlToken &token : HtmlTokens(m_text.sliced(lineStart, lineEnd - lineStart), state)) {
                const qsizetype start = lineStart + token.start;
                const qsizetype end = start + token.length;
                switch (token.kind) {
                case HtmlTokenKind::Tag:
                    markup(start, end);
                    break;
                case HtmlTokenKind::AttributeName:
                    if (m_inTag)
                        m_tags.last().attributes.append({TextSpan{start, end - start}, {}, false, 0});
                    break;
                case HtmlTokenKind::AttributeValue:
                    value(start, end);
                    break;
                default:
                    break;
                }
            }
            if (lineEnd == m_text.size())
                break;
            lineStart = lineEnd + 1;
        }
        if (m_inTag)
            m_tags.last().whole.length = m_text.size() - m_tags.last().whole.start;
        return m_tags;
    }

private:
    // A Tag run: openers with their names, blanks, "=", "/" and the ">" that ends a tag.
    void markup(qsizetype start, qsizetype end)
    {
        qsizetype i = start;
        while (i < end) {
            const char16_t c = m_text[i].unicode();
            if (!m_inTag) {
                if (c != u'<') {
                    ++i;
                    continue;
                }
                HtmlTag tag;
                tag.whole.start = i;
                tag.isEndTag = i + 1 < end && m_text[i + 1] == u'/';
                const qsizetype nameStart = i + (tag.isEndTag ? 2 : 1);
                // The first character of a name is a letter, "!" or "?"; the name runs to a blank,
                // "/" or ">", or to the end of its line.
                qsizetype nameEnd = std::min(nameStart + 1, end);
                while (nameEnd < end) {
                    const char16_t d = m_text[nameEnd].unicode();
                    if (isBlank(d) || d == u'/' || d == u'>')
                        break;
                    ++nameEnd;
                }
                tag.name = {nameStart, nameEnd - nameStart};
                m_tags.append(tag);
                m_inTag = true;
                i = nameEnd;
            } else if (c == u'>') {
                HtmlTag &tag = m_tags.last();
                tag.closed = true;
                tag.whole.length = i + 1 - tag.whole.start;
                m_inTag = false;
                ++i;
            } else {
                ++i;
            }
        }
    }

    // An AttributeValue run: a whole value, or the next line's part of a quoted one.
    void value(qsizetype start, qsizetype end)
    {
        if (!m_inTag || m_tags.last().attributes.isEmpty())
            return;
        HtmlAttribute &attribute = m_tags.last().attributes.last();
        if (m_openQuote) {
            // The tokenizer ends a quoted value's run at its closing quote.
            const bool closes = m_text[end - 1] == m_openQuote;
            attribute.value.length = (closes ? end - 1 : end) - attribute.value.start;
            if (closes)
                m_openQuote = 0;
            return;
        }
        attribute.hasValue = true;
        const char16_t first = m_text[start].unicode();
        if (first != u'"' && first != u'\'') {
            attribute.value = {start, end - start};
            return;
        }
        attribute.quote = first;
        const bool closes = end - start >= 2 && m_text[end - 1] == first;
        attribute.value = {start + 1, (closes ? end - 1 : end) - (start + 1)};
        if (!closes)
            m_openQuote = first;
    }

    QStringView m_text;
    QList<HtmlTag> m_tags;
    // The last tag is still open: no ">" yet.
    bool m_inTag = false;
    // The quote that ends the last attribute's value, which goes on over the next line.
    char16_t m_openQuote = 0;
};

struct NamedReference
{
    QStringView name;
    char16_t character;
};

const NamedReference kNamedReferences[] = {
    {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", u'\u00A0'},
};

// The value of a digit in base 10 or 16; -1 for anything else.
int digitValue(char16_t c, int base)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (base == 16 && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (base == 16 && c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The character of a numeric reference's digits ("12354", "x3042"); none when they are no number
// or name no character.
std::optional<char32_t> referencedCode(QStringView digits)
{
    const int base = digits.startsWith(u'x') || digits.startsWith(u'X') ? 16 : 10;
    if (base == 16)
        digits = digits.sliced(1);
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    char32_t code = 0;
    for (const QChar c : digits) {
        const int digit = digitValue(c.unicode(), base);
        if (digit < 0)
            return std::nullopt;
        code = code * base + char32_t(digit);
    }
    if (code == 0 || code > 0x10FFFF)
        return std::nullopt;
    return code;
}

} // namespace

QList<HtmlTag> HtmlTags(QStringView text)
{
    return TagBuilder(text).run();
}

const HtmlAttribute *FindAttribute(QStringView text, const HtmlTag &tag, QStringView name)
{
    for (const HtmlAttribute &attribute : tag.attributes) {
        if (attribute.name.in(text).compare(name, Qt::CaseInsensitive) == 0)
            return &attribute;
    }
    return nullptr;
}

bool TagNameIs(QStringView text, const HtmlTag &tag, QStringView name)
{
    return tag.name.in(text).compare(name, Qt::CaseInsensitive) == 0;
}

QString DecodeCharacterReferences(QStringView value)
{
    if (!value.contains(u'&'))
        return value.toString();
    QString decoded;
    decoded.reserve(value.size());
    qsizetype i = 0;
    while (i < value.size()) {
        const qsizetype semicolon = value[i] == u'&' ? value.indexOf(u';', i + 1) : -1;
        if (semicolon < 0) {
            decoded += value[i++];
            continue;
        }
        const QStringView body = value.sliced(i + 1, semicolon - i - 1);
        bool known = false;
        if (body.startsWith(u'#')) {
            if (const std::optional<char32_t> code = referencedCode(body.sliced(1))) {
                decoded += QString::fromUcs4(&*code, 1);
                known = true;
            }
        } else {
            for (const NamedReference &reference : kNamedReferences) {
                if (body == reference.name) {
                    decoded += QChar(reference.character);
                    known = true;
                    break;
                }
            }
        }
        if (known) {
            i = semicolon + 1;
        } else {
            decoded += value[i++];
        }
    }
    return decoded;
}

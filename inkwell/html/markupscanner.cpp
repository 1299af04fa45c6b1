/*
 * Splits a page into spans by trying each "<" or "＜" as an opener and leaving it in the text when
 * the attempt fails. next() hands out m_queue and refills it through scanText(), or through
 * scanRawText() while m_rawName is set. Both call readMarkup(), which collects a candidate's spans
 * in m_tag and its end in m_tagEnd. On success queue() puts the text before the candidate and then
 * those spans into m_queue and moves m_pos on; a failed attempt leaves m_pos where it was.
 */
#include "inkwell/html/markupscanner.h"

#include <algorithm>

namespace {

constexpr char16_t kFullWidthFirst = u'\uFF01';
constexpr char16_t kFullWidthLast = u'\uFF5E';
// Full-width forms keep the ASCII order, so one distance serves them all: U+FF01 - U+0021 =
// 0xFEE0, and U+FF21 - 0xFEE0 = U+0041, "A".
constexpr char16_t kFullWidthOffset = kFullWidthFirst - u'!';
constexpr char16_t kIdeographicSpace = u'\u3000';
constexpr char16_t kFullWidthLess = u'＜';
constexpr char16_t kFullWidthGreater = u'＞';
constexpr char16_t kFullWidthQuote = u'＂';
constexpr char16_t kFullWidthApostrophe = u'＇';

bool isTagBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == kIdeographicSpace;
}

bool isLess(char16_t c)
{
    return c == u'<' || c == kFullWidthLess;
}

bool isGreater(char16_t c)
{
    return c == u'>' || c == kFullWidthGreater;
}

bool isSlash(char16_t c)
{
    return AsciiFormOf(c) == u'/';
}

bool isEquals(char16_t c)
{
    return AsciiFormOf(c) == u'=';
}

bool isLetter(char16_t c)
{
    const char16_t a = AsciiFormOf(c);
    return (a >= u'a' && a <= u'z') || (a >= u'A' && a <= u'Z');
}

// A character of a tag or attribute name: printable ASCII or its full-width form, but neither
// form of a quote, "<", ">", "/" or "=". Kana, kanji and ideographic spaces are none.
bool isNameChar(char16_t c)
{
    if (c == kIdeographicSpace)
        return false;
    const char16_t a = AsciiFormOf(c);
    if (a < u'!' || a > u'~')
        return false;
    return a != u'"' && a != u'\'' && a != u'<' && a != u'>' && a != u'/' && a != u'=';
}

// Folds width and case together, so that "ＳＣＲＩＰＴ" and "Script" both compare equal to "script".
char16_t foldedLower(char16_t c)
{
    const char16_t a = AsciiFormOf(c);
    return a >= u'A' && a <= u'Z' ? char16_t(a + (u'a' - u'A')) : a;
}

} // namespace

char16_t AsciiFormOf(char16_t c)
{
    if (c >= kFullWidthFirst && c <= kFullWidthLast)
        return char16_t(c - kFullWidthOffset);
    return c == kIdeographicSpace ? u' ' : c;
}

MarkupScanner::MarkupScanner(QStringView text) : m_text(text)
{
    // A form that does not occur gives -1, so with neither in the text every start lies past
    // m_lastCloser and no tag is tried. This spares a scan to the end for each stray "<".
    m_lastCloser = std::max(text.lastIndexOf(u'>'), text.lastIndexOf(QChar(kFullWidthGreater)));
}

bool MarkupScanner::next(MarkupSpan &span)
{
    // Each refill takes in at least one character, as m_pos is still inside the text here, so the
    // loop cannot stall.
    while (m_queued >= m_queue.size()) {
        if (m_pos >= m_text.size())
            return false;
        m_queue.clear();
        m_queued = 0;
        if (m_rawName.isEmpty())
            scanText();
        else
            scanRawText();
    }
    span = m_queue[m_queued++];
    return true;
}

// After a failed candidate the search goes on at the next character, and the failed "<" joins the
// text: "a < <b>" gives Text "a < ", then Opener "<", Name "b", Closer ">".
void MarkupScanner::scanText()
{
    for (qsizetype i = m_pos; i < m_text.size(); ++i) {
        if (isLess(m_text[i].unicode()) && readMarkup(i)) {
            queue(MarkupPart::Text, i);
            return;
        }
    }
    // A failed attempt may have left spans in m_tag; queued here, they would cover characters a
    // second time.
    m_tag.clear();
    m_tagEnd = m_text.size();
    queue(MarkupPart::Text, m_text.size());
}

void MarkupScanner::scanRawText()
{
    const QString name = m_rawName;
    for (qsizetype i = m_pos; i + 1 < m_text.size(); ++i) {
        if (!isLess(m_text[i].unicode()) || !isSlash(at(i + 1)))
            continue;
        qsizetype j = i + 2;
        qsizetype matched = 0;
        while (matched < name.size() && foldedLower(at(j)) == name[matched].unicode()) {
            ++j;
            ++matched;
        }
        // The name must end here too: "</scripts>" does not close a script element.
        if (matched < name.size() || isNameChar(at(j)))
            continue;
        // Cleared before the attempt so that a successful end tag sends next() back to scanText();
        // if the tag proves incomplete, the name is put back and the raw text goes on.
        m_rawName.clear();
        if (readMarkup(i)) {
            queue(MarkupPart::RawText, i);
            return;
        }
        m_rawName = name;
    }
    m_tag.clear();
    m_tagEnd = m_text.size();
    queue(MarkupPart::RawText, m_text.size());
}

void MarkupScanner::queue(MarkupPart part, qsizetype start)
{
    // Adjacent tags as in "<b><i>" have nothing between them, and no empty span is queued.
    if (start > m_pos)
        m_queue.append({part, m_pos, start - m_pos});
    m_queue.append(m_tag);
    m_pos = m_tagEnd;
}

void MarkupScanner::addTagSpan(MarkupPart part, qsizetype start, qsizetype end, bool fullWidthQuotes)
{
    if (end > start)
        m_tag.append({part, start, end - start, fullWidthQuotes});
}

qsizetype MarkupScanner::blanksEnd(qsizetype from) const
{
    while (from < m_text.size() && isTagBlank(m_text[from].unicode()))
        ++from;
    return from;
}

bool MarkupScanner::readMarkup(qsizetype start)
{
    m_tag.clear();
    const bool fullWidth = at(start) == kFullWidthLess;
    qsizetype nameStart = start + 1;
    if (at(nameStart) == u'!' && at(nameStart + 1) == u'-' && at(nameStart + 2) == u'-')
        return readComment(start, fullWidth);
    // Comes after the comment test because an unclosed "<!--" is still a comment in a text without
    // any closer.
    if (start > m_lastCloser)
        return false;
    bool element = true;
    if (isSlash(at(nameStart)) || at(nameStart) == u'!' || (at(nameStart) == u'?' && !fullWidth)) {
        element = false;
        ++nameStart;
    }
    if (!isLetter(at(nameStart)))
        return false;
    qsizetype nameEnd = nameStart;
    while (isNameChar(at(nameEnd)))
        ++nameEnd;
    // A name cut off by anything else, such as kana, a quote or the end of the text (at() gives a
    // null there), makes the whole candidate text.
    const char16_t after = at(nameEnd);
    if (!isTagBlank(after) && !isSlash(after) && !isGreater(after))
        return false;
    addTagSpan(MarkupPart::Opener, start, nameStart);
    addTagSpan(MarkupPart::Name, nameStart, nameEnd);
    if (!readAttributes(nameEnd))
        return false;
    // Set after readAttributes() has succeeded, so that an unfinished "<script" does not turn the
    // rest of the page into raw text. End tags and "<!" or "<?" constructs never start raw
    // content.
    if (element) {
        QString name;
        for (qsizetype i = nameStart; i < nameEnd; ++i)
            name += QChar(foldedLower(m_text[i].unicode()));
        if (name == u"script" || name == u"style")
            m_rawName = name;
    }
    return true;
}

bool MarkupScanner::readComment(qsizetype start, bool fullWidth)
{
    // "<!-->" is a whole comment: its "-->" may overlap the opening.
    const qsizetype from = start + 2;
    qsizetype close = m_text.indexOf(u"-->", from);
    // Either closer ends a comment opened with "＜", and the nearer one wins. With neither, the
    // opener is text.
    if (fullWidth) {
        const qsizetype wide = m_text.indexOf(u"--＞", from);
        if (wide >= 0 && (close < 0 || wide < close))
            close = wide;
        if (close < 0)
            return false;
    }
    addTagSpan(MarkupPart::Opener, start, from);
    if (close < 0) {
        addTagSpan(MarkupPart::Comment, from, m_text.size());
        m_tagEnd = m_text.size();
        return true;
    }
    // In "<!-->" from and close are both 2: Opener is 0 to 2, Comment "--" is 2 to 4 and Closer is
    // 4 to 5.
    addTagSpan(MarkupPart::Comment, from, close + 2);
    addTagSpan(MarkupPart::Closer, close + 2, close + 3);
    m_tagEnd = close + 3;
    return true;
}

// Succeeds only on reaching a closer, where it sets m_tagEnd. A character that fits no part of a
// tag, as in "<p 注意>", or the end of the text rejects the whole tag.
bool MarkupScanner::readAttributes(qsizetype from)
{
    qsizetype i = from;
    while (i < m_text.size()) {
        const char16_t c = m_text[i].unicode();
        if (isTagBlank(c)) {
            const qsizetype end = blanksEnd(i);
            addTagSpan(MarkupPart::Blank, i, end);
            i = end;
        } else if (isGreater(c)) {
            addTagSpan(MarkupPart::Closer, i, i + 1);
            m_tagEnd = i + 1;
            return true;
        } else if (isSlash(c)) {
            addTagSpan(MarkupPart::Slash, i, i + 1);
            ++i;
        } else if (isNameChar(c)) {
            qsizetype end = i;
            while (isNameChar(at(end)))
                ++end;
            addTagSpan(MarkupPart::Name, i, end);
            i = end;
            // The blanks before a name with no "=" after it are read as blanks between names.
            const qsizetype equals = blanksEnd(i);
            if (!isEquals(at(equals)))
                continue;
            addTagSpan(MarkupPart::Blank, i, equals);
            addTagSpan(MarkupPart::Equals, equals, equals + 1);
            i = blanksEnd(equals + 1);
            addTagSpan(MarkupPart::Blank, equals + 1, i);
            if (!readValue(&i))
                return false;
        } else {
            return false;
        }
    }
    return false;
}

bool MarkupScanner::readValue(qsizetype *at)
{
    const qsizetype start = *at;
    const char16_t c = this->at(start);
    if (c == u'"' || c == u'\'' || c == kFullWidthQuote || c == kFullWidthApostrophe) {
        const bool fullWidth = c == kFullWidthQuote || c == kFullWidthApostrophe;
        const char16_t ascii = AsciiFormOf(c);
        qsizetype close = start + 1;
        // The search passes over ">" and line breaks, so a quote left open takes in everything up
        // to the next matching quote.
        while (close < m_text.size() && m_text[close] != c && !(fullWidth && m_text[close] == ascii))
            ++close;
        if (close >= m_text.size())
            return false;
        addTagSpan(MarkupPart::Quote, start, start + 1);
        addTagSpan(MarkupPart::Value, start + 1, close, fullWidth);
        addTagSpan(MarkupPart::Quote, close, close + 1);
        *at = close + 1;
        return true;
    }
    // A slash belongs to a bare value: "<a href=x/>" gives Value "x/" and no Slash. In "<a b=>"
    // the value is empty, adds no span, and the closer is left for readAttributes().
    qsizetype end = start;
    while (end < m_text.size() && !isTagBlank(m_text[end].unicode()) && !isGreater(m_text[end].unicode()))
        ++end;
    addTagSpan(MarkupPart::Value, start, end);
    *at = end;
    return true;
}

#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The parts of a page's source as the fixes of typed characters see them. The full-width forms
// of "<", "/", "=", the quotes and ">" make markup as the ASCII ones do, so that a tag typed
// with the input method on is still found as a tag.
enum class MarkupPart : quint8 {
    // Text between tags.
    Text,
    // The content of a script or style element.
    RawText,
    // A comment from its "--" up to and with its closing "--".
    Comment,
    // "<" or "＜" with the "/", "／", "!" or "?" that follows it.
    Opener,
    // A tag name or an attribute name.
    Name,
    // The blanks between the parts of a tag, ideographic spaces among them.
    Blank,
    // "=" or "＝".
    Equals,
    // A quote that opens or closes a value.
    Quote,
    // An attribute value without its quotes.
    Value,
    // "/" or "／" among the attributes, as in "<br />".
    Slash,
    // ">" or "＞".
    Closer,
};

// A run of one part: start and length in UTF-16 code units.
struct MarkupSpan
{
    MarkupPart part = MarkupPart::Text;
    qsizetype start = 0;
    qsizetype length = 0;
    // A value between full-width quotes.
    bool fullWidthQuotes = false;
    bool operator==(const MarkupSpan &) const = default;
};

// Reads a whole page into spans, in text order, covering every character.
//
// "<" or "＜" opens a tag when a letter (ASCII or full-width) follows it, or "/", "／" or "!"
// and a letter, or (after "<") "?"; "<!--" and "＜!--" open a comment. A tag counts only when
// its names hold nothing but ASCII and full-width ASCII and it ends with ">" or "＞"; a comment
// ends with "-->" (or "--＞" when it opened with "＜"; one opened with "<!--" may run to the
// end). Otherwise the opener is text: "「＜」は小なり" and "＜注意＞" stay text. A value in '"'
// or "'" ends only at the same quote, one in "＂" or "＇" at either form of its quote.
// "<!-- ＜ここ＞ -->" -> Opener "<!", Comment "-- ＜ここ＞ --", Closer ">".
class MarkupScanner
{
public:
    explicit MarkupScanner(QStringView text);

    // The next span; false when the text is done.
    bool next(MarkupSpan &span);

private:
    void scanText();
    void scanRawText();
    // Reads the tag or comment whose opener is at start into m_tag; false when it is none.
    bool readMarkup(qsizetype start);
    bool readComment(qsizetype start, bool fullWidth);
    bool readAttributes(qsizetype from);
    // Reads a value at *at, moving *at past it; false when its quote is never closed.
    bool readValue(qsizetype *at);
    void addTagSpan(MarkupPart part, qsizetype start, qsizetype end, bool fullWidthQuotes = false);
    // Queues the text from m_pos to start as part, then the spans of m_tag.
    void queue(MarkupPart part, qsizetype start);
    qsizetype blanksEnd(qsizetype from) const;
    char16_t at(qsizetype i) const { return i < m_text.size() ? m_text[i].unicode() : u'\0'; }

    QStringView m_text;
    qsizetype m_pos = 0;
    // After the last ">" or "＞" no tag can end, and so none can start.
    qsizetype m_lastCloser = -1;
    // The element whose raw content is being read ("script" or "style"), else empty.
    QString m_rawName;
    QList<MarkupSpan> m_tag;
    qsizetype m_tagEnd = 0;
    QList<MarkupSpan> m_queue;
    qsizetype m_queued = 0;
};

// A character's ASCII form when it is a full-width ASCII character (U+FF01–U+FF5E) or an
// ideographic space, else the character itself. "Ａ" -> "A", "＝" -> "=", "\u3000" -> " ".
char16_t AsciiFormOf(char16_t c);

/*
 * Splits one line of HTML into coloured runs with a state machine that can stop at the end of a
 * line and go on in the next. HtmlTokens builds a Scanner for the line, and run() calls the
 * handler for the current mode until the line is used up. The mode lives in the caller's
 * HtmlScanState, so lines must be passed in order with the same state for comments, quoted values
 * and script content to continue. The tokens cover the line without gaps, with offsets from its
 * start. toInt and fromInt pack that state into a number and back.
 */
#include "inkwell/html/htmltokens.h"

namespace {

using Mode = HtmlScanState::Mode;
using Raw = HtmlScanState::Raw;

// The blanks that separate the parts of a tag. A full-width space is none: it is part of a name.
bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Full-width letters do not count, so "<ｐ" stays text here.
bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The longest reference name a page uses is 31 letters; a longer run is no reference.
constexpr qsizetype kLongestReferenceName = 32;
// Counts digits only, without "#" or "x": "&#12345678;" is a reference, one digit more makes it
// text.
constexpr qsizetype kLongestNumber = 8;

const QStringView kScript = u"script";
const QStringView kStyle = u"style";

QStringView rawName(Raw raw)
{
    return raw == Raw::Script ? kScript : kStyle;
}

class Scanner
{
public:
    // Keeps a reference to state, so the caller sees the mode the line ended in.
    Scanner(QStringView line, HtmlScanState &state) : m_line(line), m_state(state) {}

    QList<HtmlToken> run()
    {
        // Every pass either consumes characters or switches to a mode that will, which is what
        // ends the loop. An empty line gives no token and leaves the state as it was.
        while (m_pos < m_line.size()) {
            switch (m_state.mode) {
            case Mode::Text:
                text();
                break;
            case Mode::InTag:
                inTag();
                break;
            case Mode::AfterAttributeName:
                afterAttributeName();
                break;
            case Mode::BeforeValue:
                beforeValue();
                break;
            case Mode::DoubleQuotedValue:
                quotedValue(u'"');
                break;
            case Mode::SingleQuotedValue:
                quotedValue(u'\'');
                break;
            case Mode::Comment:
                comment(m_pos);
                break;
            case Mode::RawText:
                rawText();
                break;
            }
        }
        return m_tokens;
    }

private:
    // Past the end this gives a NUL, which matches no letter, digit or markup sign, so lookahead
    // needs no bounds checks.
    char16_t at(qsizetype i) const { return i < m_line.size() ? m_line[i].unicode() : u'\0'; }

    // Makes a token from m_pos to end and moves m_pos there. An empty stretch is ignored, so
    // callers can flush pending text without checking that there is some. A run that touches the
    // last one and has its kind extends it: "<br", "/" and ">" become one Tag token of length 5.
    void add(HtmlTokenKind kind, qsizetype end)
    {
        if (end <= m_pos)
            return;
        if (!m_tokens.isEmpty()) {
            HtmlToken &last = m_tokens.last();
            if (last.kind == kind && last.start + last.length == m_pos) {
                last.length += end - m_pos;
                m_pos = end;
                return;
            }
        }
        m_tokens.append({kind, m_pos, end - m_pos});
        m_pos = end;
    }

    // Looks ahead with i while m_pos stays at the start of the pending text, which is flushed
    // before a reference or a tag. "a&amp;b" gives Text of 1, CharacterReference of 5 and Text of
    // 1.
    void text()
    {
        for (qsizetype i = m_pos; i < m_line.size(); ++i) {
            const char16_t c = m_line[i].unicode();
            if (c == u'&') {
                const qsizetype end = referenceEnd(i);
                if (end > i) {
                    add(HtmlTokenKind::Text, i);
                    add(HtmlTokenKind::CharacterReference, end);
                    // The loop's own increment then lands on the character after the ";".
                    i = end - 1;
                }
            } else if (c == u'<') {
                if (const Opener o = opener(i); o != Opener::None) {
                    add(HtmlTokenKind::Text, i);
                    open(o);
                    return;
                }
            }
        }
        add(HtmlTokenKind::Text, m_line.size());
    }

    // The end of the reference that starts with the "&" at i, or i when there is none.
    qsizetype referenceEnd(qsizetype i) const
    {
        qsizetype j = i + 1;
        qsizetype first = j;
        qsizetype longest = kLongestReferenceName;
        bool (*part)(char16_t) = [](char16_t c) { return isAsciiLetter(c) || isAsciiDigit(c); };
        if (at(j) == u'#') {
            ++j;
            longest = kLongestNumber;
            part = isAsciiDigit;
            if (at(j) == u'x' || at(j) == u'X') {
                ++j;
                part = isHexDigit;
            }
            // Counting starts after the prefix, so "&#;" and "&#x;" have no digits and are
            // rejected below.
            first = j;
        } else if (!isAsciiLetter(at(j))) {
            return i;
        }
        while (j < m_line.size() && j - first < longest && part(m_line[j].unicode()))
            ++j;
        // A run cut off by the length limit fails here too, since the next character is not ";".
        // So does "&amp" without its semicolon.
        if (j == first || at(j) != u';')
            return i;
        return j + 1;
    }

    enum class Opener { None, Comment, EndTag, StartTag };

    // What the "<" at i opens: a comment with "!--", a tag with a letter, "/" and a letter,
    // "!" or "?". Anything else leaves it text.
    Opener opener(qsizetype i) const
    {
        const char16_t next = at(i + 1);
        // Must come before the test for "!", which would take a comment for a declaration.
        if (next == u'!' && at(i + 2) == u'-' && at(i + 3) == u'-')
            return Opener::Comment;
        if (next == u'/')
            return isAsciiLetter(at(i + 2)) ? Opener::EndTag : Opener::None;
        if (isAsciiLetter(next) || next == u'!' || next == u'?')
            return Opener::StartTag;
        return Opener::None;
    }

    // Scans what the "<" at m_pos opens.
    void open(Opener opener)
    {
        switch (opener) {
        case Opener::Comment:
            // Set before the search: comment() returns to Text when it finds the end, and
            // otherwise this mode carries over to the next line.
            m_state.mode = Mode::Comment;
            // "<!-->" and "<!--->" are whole comments: "-->" may overlap the opening.
            comment(m_pos + 2);
            break;
        case Opener::EndTag:
            tagStart(m_pos + 2, false);
            break;
        case Opener::StartTag:
            tagStart(m_pos + 1, true);
            break;
        case Opener::None:
            break;
        }
    }

    // The tag at m_pos: "<" (or "</") and its name, from nameStart to a blank, "/" or ">".
    void tagStart(qsizetype nameStart, bool opening)
    {
        // The first character is taken unchecked, because opener() or rawText() has already seen
        // that it can start a name.
        qsizetype end = nameStart + 1;
        while (end < m_line.size() && !isBlank(m_line[end].unicode()) && m_line[end] != u'/' &&
               m_line[end] != u'>')
            ++end;
        const QStringView name = m_line.sliced(nameStart, end - nameStart);
        // Remembers, through all the attributes, what follows the ">" of this tag. An end tag
        // leaves it at None, which is how "</script>" leads back to ordinary text.
        m_state.raw = Raw::None;
        if (opening && name.compare(kScript, Qt::CaseInsensitive) == 0)
            m_state.raw = Raw::Script;
        else if (opening && name.compare(kStyle, Qt::CaseInsensitive) == 0)
            m_state.raw = Raw::Style;
        m_state.mode = Mode::InTag;
        add(HtmlTokenKind::Tag, end);
    }

    qsizetype blanksEnd(qsizetype i) const
    {
        while (i < m_line.size() && isBlank(m_line[i].unicode()))
            ++i;
        return i;
    }

    // Reads one part of a tag per call: blanks, a sign or an attribute name. Quotes and "<" have
    // no meaning of their own here and become part of a name.
    void inTag()
    {
        const char16_t c = m_line[m_pos].unicode();
        if (isBlank(c)) {
            add(HtmlTokenKind::Tag, blanksEnd(m_pos));
        } else if (c == u'>') {
            add(HtmlTokenKind::Tag, m_pos + 1);
            // A "/" before the ">" makes no difference: "<script/>" still starts raw text.
            m_state.mode = m_state.raw == Raw::None ? Mode::Text : Mode::RawText;
        } else if (c == u'/' || c == u'=') {
            add(HtmlTokenKind::Tag, m_pos + 1);
        } else {
            qsizetype end = m_pos + 1;
            while (end < m_line.size()) {
                const char16_t d = m_line[end].unicode();
                if (isBlank(d) || d == u'/' || d == u'>' || d == u'=')
                    break;
                ++end;
            }
            add(HtmlTokenKind::AttributeName, end);
            m_state.mode = Mode::AfterAttributeName;
        }
    }

    // A mode of its own lets "=" follow its name after blanks or on a later line.
    void afterAttributeName()
    {
        const char16_t c = m_line[m_pos].unicode();
        if (isBlank(c)) {
            add(HtmlTokenKind::Tag, blanksEnd(m_pos));
        } else if (c == u'=') {
            add(HtmlTokenKind::Tag, m_pos + 1);
            m_state.mode = Mode::BeforeValue;
        } else {
            // Consumes nothing: in "<input disabled checked>" the "c" is read again by inTag() as
            // the start of a new name.
            m_state.mode = Mode::InTag;
        }
    }

    void beforeValue()
    {
        const char16_t c = m_line[m_pos].unicode();
        if (isBlank(c)) {
            add(HtmlTokenKind::Tag, blanksEnd(m_pos));
        } else if (c == u'"' || c == u'\'') {
            m_state.mode = c == u'"' ? Mode::DoubleQuotedValue : Mode::SingleQuotedValue;
            // The opening quote is consumed here, or quotedValue() would find it and take it for
            // the closing one. The value then touches it, so add() merges both into one token.
            add(HtmlTokenKind::AttributeValue, m_pos + 1);
        } else if (c == u'>') {
            // "<a href=>" has no value; the ">" is left for inTag(), which ends the tag.
            m_state.mode = Mode::InTag;
        } else {
            // Only a blank or ">" ends a bare value, so "/a/b" in "<a href=/a/b>" stays whole.
            qsizetype end = m_pos + 1;
            while (end < m_line.size() && !isBlank(m_line[end].unicode()) && m_line[end] != u'>')
                ++end;
            add(HtmlTokenKind::AttributeValue, end);
            m_state.mode = Mode::InTag;
        }
    }

    // Starts after the opening quote, or at the start of a line the value continues on. Without a
    // closing quote the rest of the line is value and the mode stays; with one, the quote belongs
    // to the token.
    void quotedValue(char16_t quote)
    {
        const qsizetype close = m_line.indexOf(QChar(quote), m_pos);
        if (close < 0) {
            add(HtmlTokenKind::AttributeValue, m_line.size());
            return;
        }
        add(HtmlTokenKind::AttributeValue, close + 1);
        m_state.mode = Mode::InTag;
    }

    // The comment runs from m_pos; its "-->" is looked for from searchFrom.
    void comment(qsizetype searchFrom)
    {
        const qsizetype close = m_line.indexOf(u"-->", searchFrom);
        if (close < 0) {
            add(HtmlTokenKind::Comment, m_line.size());
            return;
        }
        add(HtmlTokenKind::Comment, close + 3);
        m_state.mode = Mode::Text;
    }

    // Script or style content is text up to "</script" or "</style" and a blank, "/" or ">".
    void rawText()
    {
        const QStringView name = rawName(m_state.raw);
        qsizetype i = m_pos;
        while ((i = m_line.indexOf(u"</", i)) >= 0) {
            const qsizetype nameEnd = i + 2 + name.size();
            // The length test must come first, since sliced() needs the whole name to lie within
            // the line.
            if (nameEnd <= m_line.size() &&
                m_line.sliced(i + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                const char16_t after = at(nameEnd);
                // The end of the line counts as a delimiter, while "</scripty>" remains content.
                if (nameEnd == m_line.size() || isBlank(after) || after == u'/' || after == u'>') {
                    // Also moves m_pos to the "<", where tagStart() begins its token.
                    add(HtmlTokenKind::Text, i);
                    tagStart(i + 2, false);
                    return;
                }
            }
            i += 2;
        }
        add(HtmlTokenKind::Text, m_line.size());
    }

    QStringView m_line;
    HtmlScanState &m_state;
    // The start of what no token covers yet; only add() moves it.
    qsizetype m_pos = 0;
    QList<HtmlToken> m_tokens;
};

} // namespace

int HtmlScanState::toInt() const
{
    // The mode takes the low four bits and raw those above, so Mode values must stay below 16.
    return int(mode) | int(raw) << 4;
}

HtmlScanState HtmlScanState::fromInt(int value)
{
    const int mode = value & 0xF;
    const int raw = value >> 4;
    // A number outside the known modes and raw kinds gives the default state. The bounds rely on
    // RawText and Style having the highest values of their enums.
    if (value < 0 || mode > int(Mode::RawText) || raw > int(Raw::Style))
        return {};
    HtmlScanState state;
    state.mode = Mode(mode);
    state.raw = Raw(raw);
    return state;
}

QList<HtmlToken> HtmlTokens(QStringView line, HtmlScanState &state)
{
    return Scanner(line, state).run();
}

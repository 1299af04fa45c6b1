/*
 * Walks the spans MarkupScanner finds in a text and collects the one-character edits that turn
 * typed full-width markup into ASCII. FullWidthMarkupEdits hands the text to a Fixer, whose run()
 * chooses by span kind which characters may change, while fix() tests them one by one and appends
 * the edits. The text itself is never altered, so offsets in the edits refer to the text as it was
 * passed in.
 */
#include "inkwell/html/fullwidthmarkup.h"

#include "inkwell/html/markupscanner.h"

namespace {

// Names use this narrow test instead of AsciiFormOf alone, so a full-width sign such as "＿" inside
// a name gets no edit.
bool isFullWidthLetterOrDigit(char16_t c)
{
    return (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ') || (c >= u'０' && c <= u'９');
}

// A value the input method typed whole: every character printable ASCII, full-width ASCII or
// an ideographic space, and at least one of them not ASCII.
bool typedAsFullWidth(QStringView value)
{
    bool wide = false;
    for (QChar ch : value) {
        const char16_t c = ch.unicode();
        const char16_t ascii = AsciiFormOf(c);
        if (ascii < u' ' || ascii > u'~')
            return false;
        wide = wide || ascii != c;
    }
    // An empty or plain ASCII value gives false: in title=＂note＂ the quotes change through their
    // own spans, the value does not.
    return wide;
}

class Fixer
{
public:
    explicit Fixer(QStringView text) : m_text(text) {}

    QList<TextEdit> run()
    {
        MarkupScanner scanner(m_text);
        MarkupSpan span;
        while (scanner.next(span)) {
            switch (span.part) {
            case MarkupPart::Text:
            case MarkupPart::RawText:
            case MarkupPart::Comment:
                break;
            case MarkupPart::Name:
                fix(span, isFullWidthLetterOrDigit);
                break;
            case MarkupPart::Value:
                if (span.fullWidthQuotes && typedAsFullWidth(m_text.sliced(span.start, span.length)))
                    fix(span, [](char16_t c) { return AsciiFormOf(c) != c; });
                break;
            case MarkupPart::Opener:
            case MarkupPart::Blank:
            case MarkupPart::Equals:
            case MarkupPart::Quote:
            case MarkupPart::Slash:
            case MarkupPart::Closer:
                // Only markup characters are in these spans: "＜!" turns into "<!".
                fix(span, [](char16_t c) { return AsciiFormOf(c) != c; });
                break;
            }
        }
        return m_edits;
    }

private:
    template <typename Wanted> void fix(const MarkupSpan &span, Wanted wanted)
    {
        for (qsizetype i = span.start; i < span.start + span.length; ++i) {
            const char16_t c = m_text[i].unicode();
            if (!wanted(c))
                continue;
            m_edits.append({i, 1, QString(QChar(AsciiFormOf(c)))});
        }
    }

    QStringView m_text;
    QList<TextEdit> m_edits;
};

} // namespace

QList<TextEdit> FullWidthMarkupEdits(QStringView text)
{
    return Fixer(text).run();
}

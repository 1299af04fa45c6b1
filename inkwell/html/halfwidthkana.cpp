/*
 * Converts half-width katakana to full-width, either over a whole string or as edits limited to a
 * range of an HTML text. Both public functions step through the characters and leave each
 * conversion to convertAt, which asks joined whether two neighbours make one character and
 * otherwise looks the kana up in kFullWidth. HalfWidthKatakanaEdits first widens its range, then
 * lets MarkupScanner decide which stretches may be touched.
 */
#include "inkwell/html/halfwidthkana.h"

#include "inkwell/html/markupscanner.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr char16_t kFirst = u'\uFF61';
constexpr char16_t kLast = u'\uFF9F';
constexpr char16_t kVoicedMark = u'ﾞ';
constexpr char16_t kSemiVoicedMark = u'ﾟ';

// The full-width form of each character from "｡" to "ﾝ".
constexpr char16_t kFullWidth[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナ"
    u"ニヌネノハヒフヘホマミムメモヤユヨラリルレロワン";
// The table is indexed by c - kFirst and stops just before the voiced mark: 61 entries, with the
// terminator not counted. The two marks therefore have no entry.
static_assert(std::size(kFullWidth) - 1 == kVoicedMark - kFirst);

bool isHalfWidthKana(char16_t c)
{
    return c >= kFirst && c <= kLast;
}

// The one character that kana and mark make, or 0 when they make none.
char16_t joined(char16_t kana, char16_t mark)
{
    // "ヴ" does not follow "ウ" in Unicode as "ガ" follows "カ", so the arithmetic below cannot reach
    // it.
    if (kana == u'ｳ' && mark == kVoicedMark)
        return u'ヴ';
    const bool voicable = (kana >= u'ｶ' && kana <= u'ﾄ') || (kana >= u'ﾊ' && kana <= u'ﾎ');
    if (!voicable)
        return 0;
    const char16_t plain = kFullWidth[kana - kFirst];
    // Unicode places a voiced kana right after its plain form: "カ" is U+30AB and "ガ" U+30AC.
    if (mark == kVoicedMark)
        return char16_t(plain + 1);
    return kana >= u'ﾊ' ? char16_t(plain + 2) : char16_t(0);
}

// Converts the half-width kana at i (and its mark), appending to out; returns the next index.
qsizetype convertAt(QStringView text, qsizetype i, QString &out)
{
    const char16_t c = text[i].unicode();
    // Marks must be handled before the table lookup, which does not cover them.
    if (c == kVoicedMark || c == kSemiVoicedMark) {
        out += QChar(c == kVoicedMark ? u'゛' : u'゜');
        return i + 1;
    }
    if (i + 1 < text.size()) {
        if (const char16_t both = joined(c, text[i + 1].unicode())) {
            out += QChar(both);
            return i + 2;
        }
    }
    out += QChar(kFullWidth[c - kFirst]);
    return i + 1;
}

} // namespace

QString FullWidthKatakana(QStringView text)
{
    QString out;
    // Each step writes one character for one or two read, so the result never outgrows this.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (isHalfWidthKana(text[i].unicode())) {
            i = convertAt(text, i, out);
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

QList<TextEdit> HalfWidthKatakanaEdits(QStringView text, qsizetype from, qsizetype to)
{
    from = std::clamp<qsizetype>(from, 0, text.size());
    // Clamped against the new from, so a reversed range becomes an empty one.
    to = std::clamp<qsizetype>(to, from, text.size());
    const auto joinedAt = [text](qsizetype i) {
        return i > 0 && i < text.size() && isHalfWidthKana(text[i - 1].unicode()) &&
               joined(text[i - 1].unicode(), text[i].unicode()) != 0;
    };
    // In "ｶﾞ" a from of 1 moves back to 0 and a to of 1 moves on to 2, so even an empty range
    // between the two takes the pair.
    if (joinedAt(from))
        --from;
    if (to > from && joinedAt(to))
        ++to;

    QList<TextEdit> edits;
    // Scanning starts at the beginning of the text, not at from, because what a character is
    // depends on the markup before it.
    MarkupScanner scanner(text);
    MarkupSpan span;
    while (scanner.next(span) && span.start < to) {
        if (span.part != MarkupPart::Text && span.part != MarkupPart::Value)
            continue;
        const qsizetype end = std::min(span.start + span.length, to);
        for (qsizetype i = std::max(span.start, from); i < end;) {
            if (!isHalfWidthKana(text[i].unicode())) {
                ++i;
                continue;
            }
            QString full;
            // Cutting the text at end keeps i valid as an offset and stops a kana from joining
            // with a character beyond the span or the range.
            const qsizetype next = convertAt(text.first(end), i, full);
            edits.append({i, next - i, full});
            i = next;
        }
    }
    return edits;
}

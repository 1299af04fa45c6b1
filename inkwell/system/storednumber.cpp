/*
 * Turns a setting's text into a 32-bit integer while keeping "no number" apart from a real 0:
 * beginsWithNumber checks the start of the text first, and only then is the value read and
 * rounded.
 */
#include "storednumber.h"

#include "common/numerictext.h"

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isHexDigit(QChar c)
{
    return isDigit(c) || (c.unicode() >= u'a' && c.unicode() <= u'f') || (c.unicode() >= u'A' && c.unicode() <= u'F');
}

// Whether the text, after leading blanks, starts a number that NumericValue reads rather than
// answering 0 for "no number".
bool beginsWithNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const QStringView rest = text.mid(i);
    // The prefix needs a hex digit after it: "&H1" passes, "&H" and "&HG" do not.
    if (rest.size() >= 2 && rest[0] == u'&' && (rest[1] == u'H' || rest[1] == u'h'))
        return rest.size() >= 3 && isHexDigit(rest[2]);
    qsizetype j = 0;
    if (j < rest.size() && (rest[j] == u'+' || rest[j] == u'-'))
        ++j;
    if (j < rest.size() && isDigit(rest[j]))
        return true;
    // A leading point needs a digit behind it: "-.5" passes with j at 1, "-." does not.
    return j + 1 < rest.size() && rest[j] == u'.' && isDigit(rest[j + 1]);
}

} // namespace

std::optional<qint32> StoredInt32(QStringView text)
{
    if (!beginsWithNumber(text))
        return std::nullopt;
    const std::optional<double> value = NumericValue(text);
    if (!value)
        return std::nullopt;
    return RoundToInt32(*value);
}

/*
 * Chooses the case for tag names by a vote among the tags within kTagCaseReach code units on
 * either side of the caret, and applies a chosen case to a name.
 */
#include "inkwell/html/tagcase.h"

#include <algorithm>

namespace {

bool isUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

bool isLower(char16_t c)
{
    return c >= u'a' && c <= u'z';
}

bool isNameCharacter(char16_t c)
{
    return isUpper(c) || isLower(c) || (c >= u'0' && c <= u'9');
}

} // namespace

TagCase TagCaseNear(QStringView text, qsizetype caret)
{
    const qsizetype from = std::clamp<qsizetype>(caret - kTagCaseReach, 0, text.size());
    const qsizetype to = std::clamp<qsizetype>(caret + kTagCaseReach, 0, text.size());
    int upper = 0;
    int lower = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (text[i] != u'<')
            continue;
        qsizetype at = i + 1;
        if (at < to && text[at] == u'/')
            ++at;
        // A name starts with a letter; "<!DOCTYPE", "<!--" and "a < b" name no tag.
        if (at >= to || !(isUpper(text[at].unicode()) || isLower(text[at].unicode())))
            continue;
        bool hasUpper = false;
        bool hasLower = false;
        for (; at < to && isNameCharacter(text[at].unicode()); ++at) {
            hasUpper = hasUpper || isUpper(text[at].unicode());
            hasLower = hasLower || isLower(text[at].unicode());
        }
        // Mixed names such as "Div" vote for neither side, and digits do not matter: "H1" counts
        // as upper.
        if (hasUpper && !hasLower)
            ++upper;
        else if (hasLower && !hasUpper)
            ++lower;
        // The loop's ++i then lands on the first character after the name, so in "<B<i>" the
        // second "<" is still seen.
        i = at - 1;
    }
    // A tie, or no tag in reach, gives Upper.
    return lower > upper ? TagCase::Lower : TagCase::Upper;
}

QString InTagCase(QStringView name, TagCase tagCase)
{
    return tagCase == TagCase::Upper ? name.toString().toUpper() : name.toString().toLower();
}

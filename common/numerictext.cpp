/*
 * Reads numbers from the start of free text without depending on the locale. NumericValue does the
 * parsing: it collects the longest prefix that forms a number and converts just that. The other
 * readers add a policy on top: CountValue truncates, Int32Value rounds and substitutes a fallback,
 * and the Stored pair first asks beginsWithNumber, because NumericValue alone answers 0 both for
 * "0" and for "abc".
 */
#include "numerictext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Whether the text, after leading blanks, starts a number that NumericValue reads rather than
// answering 0 for "no number".
bool beginsWithNumber(QStringView text)
{
    // This must accept the same openings as NumericValue, so a change to one belongs in both:
    // ".5", "-3" and "&H1" pass, while ".", "-" and "&H" do not.
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const QStringView rest = text.mid(i);
    if (rest.size() >= 2 && rest[0] == u'&' && (rest[1] == u'H' || rest[1] == u'h'))
        return rest.size() >= 3 && hexDigit(rest[2]) >= 0;
    qsizetype j = 0;
    if (j < rest.size() && (rest[j] == u'+' || rest[j] == u'-'))
        ++j;
    if (j < rest.size() && isDigit(rest[j]))
        return true;
    return j + 1 < rest.size() && rest[j] == u'.' && isDigit(rest[j + 1]);
}

} // namespace

std::optional<double> NumericValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;

    if (i + 1 < text.size() && text[i] == u'&' && (text[i + 1] == u'H' || text[i + 1] == u'h')) {
        i += 2;
        quint32 value = 0;
        int digits = 0;
        for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
            if (++digits > 8)
                return std::nullopt;
            value = value * 16 + static_cast<quint32>(hexDigit(text[i]));
        }
        // The number of digits written, not the size of the value, picks the width: "&HFFFF" is
        // -1, but "&H0FFFF" has five digits and is 65535.
        if (digits <= 4)
            return static_cast<double>(static_cast<qint16>(static_cast<quint16>(value)));
        return static_cast<double>(static_cast<qint32>(value));
    }

    // Collect the longest prefix that forms a number, then let strtod read exactly that.
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        number += static_cast<char>(text[i++].unicode());
    bool mantissaDigits = false;
    for (; i < text.size() && isDigit(text[i]); ++i, mantissaDigits = true)
        number += static_cast<char>(text[i].unicode());
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, mantissaDigits = true)
            number += static_cast<char>(text[i].unicode());
    }
    // A sign or a point without digits is no number, so "-." ends here as 0. Past this line number
    // is not empty, which reading number[0] below relies on.
    if (!mantissaDigits)
        return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        // The exponent is read ahead into its own string and joined only when it has digits, so
        // "2em" and "2e+" both read as 2.
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += static_cast<char>(text[j++].unicode());
        bool exponentDigits = false;
        for (; j < text.size() && isDigit(text[j]); ++j, exponentDigits = true)
            exponent += static_cast<char>(text[j].unicode());
        if (exponentDigits)
            number += exponent;
    }
    // from_chars ignores the locale (strtod would read "," as the decimal point in some).
    const char *begin = number.c_str() + (number[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(begin, number.c_str() + number.size(), value);
    // from_chars reports overflow and underflow alike. The search for "-" starts at index 1 to
    // skip the sign of the number itself: "-1e400" is too large and gives empty, "1e-400" gives 0.
    if (error == std::errc::result_out_of_range) {
        // Too large is out of range; too small is simply zero.
        const bool tooLarge = number.find('-', 1) == std::string::npos;
        if (tooLarge)
            return std::nullopt;
        return 0.0;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint32> RoundToInt32(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    // The range is tested after rounding: 2147483647.4 becomes 2147483647 and fits, 2147483647.5
    // becomes 2147483648 and does not. Casting a double outside the range would be undefined.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

qint64 CountValue(QStringView text)
{
    const std::optional<double> value = NumericValue(text);
    // The bound keeps the cast below well inside qint64; "1e16" counts as 0.
    if (!value || std::fabs(*value) > 1e15)
        return 0;
    return static_cast<qint64>(std::trunc(*value));
}

qint32 Int32Value(QStringView text, qint32 fallback)
{
    const std::optional<double> value = NumericValue(text);
    // A text without a number has already become 0 here, so "abc" gives 0 and not the fallback.
    if (!value)
        return fallback;
    return RoundToInt32(*value).value_or(fallback);
}

std::optional<double> StoredNumber(QStringView text)
{
    if (!beginsWithNumber(text))
        return std::nullopt;
    return NumericValue(text);
}

std::optional<qint32> StoredInt32(QStringView text)
{
    const std::optional<double> value = StoredNumber(text);
    if (!value)
        return std::nullopt;
    return RoundToInt32(*value);
}

/*
 * Writes text as Japanese vertical writing in HTML, in one of two forms. The table form puts each
 * line into a cell and breaks after every character; the CSS form keeps the lines whole and leaves
 * the vertical layout to the browser. Both take their settings from VerticalOptions and expand the
 * face groups through VerticalFaceValue, but the table writes size and alignment as HTML
 * attributes while the CSS form translates them into style properties. The choice between the two
 * forms is kept in the settings store as a word.
 */
#include "inkwell/generators/verticalcode.h"

#include "inkwell/shell/settingskeys.h"

#include "inkwell/html/markupruns.h"

#include "common/settingsstore.h"

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kCellStart = QStringLiteral("   <TD ALIGN=\"RIGHT\"VALIGN=\"TOP\">");
// These two labels are also keys: VerticalFaceList offers them and VerticalFaceValue compares
// against them exactly, so both must use the same constants.
const QString kWinFaces = QStringLiteral("ＷＩＮ行書、楷書系一式");
const QString kWinMacFaces = QStringLiteral("ＷＩＮ．ＭＡＣ行、楷、明朝");

// One line as a column: every character followed by "<BR>". A character outside the basic
// plane stays whole; splitting its surrogate pair would leave two unreadable halves.
QString columnText(QStringView line)
{
    QString column;
    // Five units per input unit: the character itself and the four of "<BR>". "あい" fills exactly
    // 10.
    column.reserve(line.size() * 5);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'、') {
            column += u'`';
        } else if (c == u'。') {
            column += QChar(0xFF9F); // ﾟ
        } else {
            column += c;
            // The bounds check comes before the look at the next unit, so a high surrogate at the
            // end of the line is copied alone. For a full pair the index moves on here, otherwise
            // the low half would get a "<BR>" of its own.
            if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
                column += line[++i];
        }
        column += QStringLiteral("<BR>");
    }
    return column;
}

} // namespace

const QString kVerticalSizeWarning =
    QStringLiteral("注意！　縦書きにすると文字数*10～20 Byte程度ファイルサイズが増加します。");

QStringList VerticalSizeList()
{
    // The sign is part of the value, since VerticalCssFontSize counts signed sizes from 3. There
    // "+4" gives 7 and "+5" gives 8, which is cut to 7, so both end as the same CSS size.
    return {QStringLiteral("-2"), QStringLiteral("-1"), QStringLiteral("+1"), QStringLiteral("+2"),
            QStringLiteral("+3"), QStringLiteral("+4"), QStringLiteral("+5")};
}

QStringList VerticalFaceList()
{
    return {QStringLiteral("HG行書体"),
            QStringLiteral("HGS行書体"),
            QStringLiteral("ＤＦＰ行書体"),
            QStringLiteral("ＤＦＰ勘亭流"),
            QStringLiteral("ＭＳ 明朝"),
            QStringLiteral("HG正楷書体-PRO"),
            kWinFaces,
            kWinMacFaces};
}

QStringList VerticalAlignList()
{
    return {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
}

QString VerticalFaceValue(const QString &face)
{
    if (face == kWinFaces)
        return QStringLiteral("ＤＦ行書体,HG正楷書体-PRO,HG行書体,ＤＦ勘亭流,ＭＳ 明朝");
    if (face == kWinMacFaces)
        return QStringLiteral(
            "ＤＦ行書体,DF行書体,HG行書体,ＤＦ平成明朝体W3,平成明朝体W3,ＭＳ 明朝,本明朝-M");
    // A face that is no group label passes through unchanged, including one that already is a
    // comma-separated list.
    return face;
}

bool VerticalTextNeedsWarning(const QString &text)
{
    // size() counts UTF-16 units, so a character outside the basic plane counts as two. Exactly
    // 256 units draw no warning.
    return text.size() > 256;
}

QString MakeVerticalCode(const QString &text, const VerticalOptions &options)
{
    // An empty text has no lines at all; a text ending in CR LF has an empty last line.
    const QList<QStringView> lines =
        text.isEmpty() ? QList<QStringView>() : QStringView(text).split(kCrLf, Qt::KeepEmptyParts);

    // Both stay empty when neither size nor face is chosen, and the cells then carry no font tags.
    // The pair is repeated inside each cell because a font element cannot reach across table
    // cells.
    QString fontStart;
    QString fontEnd;
    if (options.sizeOn || options.faceOn) {
        fontStart = QStringLiteral("<font");
        if (options.sizeOn)
            fontStart += QStringLiteral(" size=") + options.size;
        if (options.faceOn)
            fontStart += QStringLiteral(" FACE=\"") + VerticalFaceValue(options.face) + u'"';
        fontStart += u'>';
        fontEnd = QStringLiteral("</FONT>");
    }

    QString code;
    code.reserve(text.size() * 6 + 128);
    code += options.alignOn
                ? QStringLiteral("<TABLE CELLSPACING=10 CELLPADDING=0 ALIGN=") + options.align + u'>'
                : QStringLiteral("<TABLE CELLSPACING=10 CELLPADDING=0>");
    // A single row holds all the cells, so the lines stand side by side as columns. "あ\r\nい"
    // writes the cell of "い" first and that of "あ" second, which puts "あ" on the right.
    code += QStringLiteral("<TR ALIGN=CENTER>") + kCrLf;
    // The cells run from right to left: the last line is written first.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        code += kCellStart + fontStart + columnText(*line) + fontEnd + QStringLiteral("</TD>") + kCrLf;
    code += QStringLiteral("</TR></TABLE>") + kCrLf;
    return code;
}

namespace {

// The families CSS knows by keyword; quoted, they would name a font of that name.
const QStringList kGenericFamilies = {QStringLiteral("serif"),     QStringLiteral("sans-serif"),
                                      QStringLiteral("monospace"), QStringLiteral("cursive"),
                                      QStringLiteral("fantasy"),   QStringLiteral("system-ui")};

// The face, or the families of a face group, as a CSS font-family list inside a double-quoted
// attribute: "ＭＳ 明朝" -> 'ＭＳ 明朝'.
QString cssFamilies(const QString &face)
{
    QStringList families;
    for (QString family : VerticalFaceValue(face).split(u',')) {
        family = family.trimmed();
        // Doubled or trailing commas leave empty pieces, which are dropped. A face of nothing but
        // commas and blanks gives an empty result, and the caller then leaves font-family out.
        if (family.isEmpty())
            continue;
        if (kGenericFamilies.contains(family.toLower())) {
            families << family.toLower();
            continue;
        }
        // Backslashes are doubled before the quotes are escaped. In the other order the backslash
        // added for "'" would itself be doubled, and the quote would end the CSS string early.
        family.replace(u'\\', QStringLiteral("\\\\"));
        family.replace(u'\'', QStringLiteral("\\'"));
        // The style attribute is delimited by double quotes, so one inside a name must be a
        // reference; the browser turns it back before it reads the CSS.
        family.replace(u'"', QStringLiteral("&quot;"));
        families << u'\'' + family + u'\'';
    }
    return families.join(QStringLiteral(", "));
}

bool isAsciiDigit(QChar c)
{
    // Full-width digits are not matched here, whereas QChar::isDigit would accept them too.
    return c >= u'0' && c <= u'9';
}

// A line of text with its runs of two to four ASCII digits standing upright; digits in tags
// and references are left alone.
QString uprightDigits(QStringView line, const QString &spanStart, const QString &spanEnd)
{
    QString out;
    for (const SourceRun &run : MarkupRuns(line)) {
        const QStringView part = line.sliced(run.start, run.length);
        if (!run.text) {
            out += part;
            continue;
        }
        // Each pass takes either a whole run of digits or one other character. The run is measured
        // to its end before it is judged, so "12345" stays plain instead of becoming "1234" and
        // "5". In "2026年5月" only "2026" gets a span.
        for (qsizetype i = 0; i < part.size();) {
            qsizetype end = i;
            while (end < part.size() && isAsciiDigit(part[end]))
                ++end;
            const qsizetype digits = end - i;
            if (digits >= 2 && digits <= 4) {
                out += spanStart;
                out += part.sliced(i, digits);
                out += spanEnd;
            } else if (digits > 0) {
                out += part.sliced(i, digits);
            } else {
                // With no digit at i, end still equals i; without the increment the loop would
                // never move on.
                out += part[i];
                ++end;
            }
            i = end;
        }
    }
    return out;
}

} // namespace

QString VerticalCssFontSize(const QString &size)
{
    static const char *const kSizes[] = {"x-small", "small",    "medium",   "large",
                                         "x-large", "xx-large", "xxx-large"};
    const QString value = size.trimmed();
    qsizetype i = 0;
    // An empty value has no first character to read; the null character stands in, and the check
    // for missing digits below then returns an empty string.
    const QChar sign = value.isEmpty() ? QChar() : value[0];
    if (sign == u'+' || sign == u'-')
        ++i;
    const qsizetype digitsStart = i;
    qint64 number = 0;
    // Beyond seven the size is the largest anyway; the count only needs to stay small.
    for (; i < value.size() && isAsciiDigit(value[i]); ++i)
        number = std::min<qint64>(number * 10 + (value[i].unicode() - u'0'), 100);
    // Covers "", "big" and a sign with nothing after it. Text behind the digits is ignored, so
    // "3px" counts as 3.
    if (i == digitsStart)
        return {};
    if (sign == u'+')
        number = 3 + number;
    else if (sign == u'-')
        number = 3 - number;
    // The clamp keeps the index inside the table: "+5" gives 8, then 7, index 6; "-5" gives -2,
    // then 1, index 0.
    return QString::fromLatin1(kSizes[std::clamp<qint64>(number, 1, 7) - 1]);
}

QString MakeVerticalCssCode(const QString &text, const VerticalOptions &options, TagCase tagCase)
{
    QStringList style{QStringLiteral("writing-mode: vertical-rl")};
    if (options.faceOn) {
        const QString families = cssFamilies(options.face);
        if (!families.isEmpty())
            style << QStringLiteral("font-family: ") + families;
    }
    if (options.sizeOn) {
        const QString size = VerticalCssFontSize(options.size);
        if (!size.isEmpty())
            style << QStringLiteral("font-size: ") + size;
    }
    if (options.alignOn) {
        const QString align = options.align.trimmed().toLower();
        if (align == u"center")
            style << QStringLiteral("margin-left: auto") << QStringLiteral("margin-right: auto");
        else if (align == u"right")
            style << QStringLiteral("margin-left: auto");
        else if (align == u"left")
            style << QStringLiteral("margin-right: auto");
    }

    const QString div = InTagCase(u"div", tagCase);
    const QString styleName = InTagCase(u"style", tagCase);
    const QString span = InTagCase(u"span", tagCase);
    const QString spanStart =
        u'<' + span + u' ' + styleName + QStringLiteral("=\"text-combine-upright: all\">");
    const QString spanEnd = QStringLiteral("</") + span + u'>';
    const QString br = u'<' + InTagCase(u"br", tagCase) + u'>';

    // Only one empty part is taken off the end: "a\r\n\r\n" splits into "a", "" and "", and keeps
    // one empty line after "a". An empty text ends up with no lines, leaving just the opening and
    // closing div.
    QList<QStringView> lines = QStringView(text).split(kCrLf);
    // A final line break ends the last line; it starts no empty column.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QString code = u'<' + div + u' ' + styleName + QStringLiteral("=\"") + style.join(QStringLiteral("; ")) +
                   QStringLiteral("\">") + kCrLf;
    // Lines go out in reading order, unlike the table's cells, because vertical-rl itself sets
    // each following line to the left.
    for (qsizetype i = 0; i < lines.size(); ++i)
        code += uprightDigits(lines[i], spanStart, spanEnd) + (i + 1 < lines.size() ? br : QString()) + kCrLf;
    code += QStringLiteral("</") + div + u'>' + kCrLf;
    return code;
}

VerticalOutput LoadVerticalOutput(const SettingsStore &store)
{
    // Only "css" in lower case, apart from surrounding blanks, selects the CSS form. The word must
    // stay the same as the one SaveVerticalOutput writes.
    return store.value(SettingsKeys::kTategakiFormSection, SettingsKeys::kVerticalOutput, QString())
                       .trimmed() == QStringLiteral("css")
               ? VerticalOutput::Css
               : VerticalOutput::Table;
}

void SaveVerticalOutput(SettingsStore &store, VerticalOutput output)
{
    store.setValue(SettingsKeys::kTategakiFormSection, SettingsKeys::kVerticalOutput,
                   output == VerticalOutput::Css ? QStringLiteral("css") : QStringLiteral("table"));
}

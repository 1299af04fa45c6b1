#include "verticalcode.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kCellStart = QStringLiteral("   <TD ALIGN=\"RIGHT\"VALIGN=\"TOP\">");
const QString kWinFaces = QStringLiteral("ＷＩＮ行書、楷書系一式");
const QString kWinMacFaces = QStringLiteral("ＷＩＮ．ＭＡＣ行、楷、明朝");

// One line as a column: every character followed by "<BR>". A character outside the basic
// plane stays whole; splitting its surrogate pair would leave two unreadable halves.
QString columnText(QStringView line)
{
    QString column;
    column.reserve(line.size() * 5);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'、') {
            column += u'`';
        } else if (c == u'。') {
            column += QChar(0xFF9F); // ﾟ
        } else {
            column += c;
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
    return face;
}

bool VerticalTextNeedsWarning(const QString &text)
{
    return text.size() > 256;
}

QString MakeVerticalCode(const QString &text, const VerticalOptions &options)
{
    // An empty text has no lines at all; a text ending in CR LF has an empty last line.
    const QList<QStringView> lines =
        text.isEmpty() ? QList<QStringView>() : QStringView(text).split(kCrLf, Qt::KeepEmptyParts);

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
    code += QStringLiteral("<TR ALIGN=CENTER>") + kCrLf;
    // The cells run from right to left: the last line is written first.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        code += kCellStart + fontStart + columnText(*line) + fontEnd + QStringLiteral("</TD>") + kCrLf;
    code += QStringLiteral("</TR></TABLE>") + kCrLf;
    return code;
}

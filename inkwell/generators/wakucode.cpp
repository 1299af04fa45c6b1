/*
 * Assembles the HTML of a one-cell table that serves as a frame, by appending attributes to an
 * opening tag that stays unfinished until the cell starts. Option texts go in as they are given;
 * only the border's numeric value and a blank alignment decide whether attributes are left out.
 */
#include "inkwell/generators/wakucode.h"

#include "common/numerictext.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kBeginBanner =
    QStringLiteral("<!-- ++++++++++++++++++++++++++++++++++++++++++++++++++++++//-->");
const QString kEndBanner =
    QStringLiteral("<!-- +++++++++++++++++++++++++++++++++++++++++++++++++++++++++//-->");
// The tag is left open here; kCellStart begins with the ">" that closes it. Every table attribute
// therefore has to be appended between the two.
const QString kTableStart = QStringLiteral("<TABLE CELLSPACING=4 CELLPADDING=4");
const QString kCellStart = QStringLiteral("><TR><TD ALIGN=CENTER>");
const QString kDummyText = QStringLiteral("\t*** You write here ***");
const QString kTableEnd = QStringLiteral("</TD></TR></TABLE>");

QString Quoted(const QString &name, const QString &value)
{
    return u' ' + name + QStringLiteral("=\"") + value + u'"';
}

// A border of width 0 draws nothing, so its colours are left out. A number too large to hold
// is still a border.
bool DrawsBorder(const QString &border)
{
    const std::optional<double> value = NumericValue(border);
    return !value || *value != 0;
}

} // namespace

QString MakeFrameCode(const FrameOptions &options)
{
    QString code = kBeginBanner + kCrLf;
    code +=
        kTableStart + QStringLiteral(" BORDER=") + options.border + QStringLiteral(" WIDTH=") + options.width;
    if (options.widthPercent)
        code += u'%';
    // Trimming serves the test only; the alignment is written with any blanks it has.
    if (!options.align.trimmed().isEmpty())
        code += QStringLiteral(" ALIGN=") + options.align;
    if (DrawsBorder(options.border)) {
        if (options.twoColours) {
            code += Quoted(QStringLiteral("BORDERCOLORLIGHT"), options.lightColor);
            code += Quoted(QStringLiteral("BORDERCOLORDARK"), options.darkColor);
        } else {
            // A single colour is taken from lightColor, and darkColor is then ignored.
            code += Quoted(QStringLiteral("BORDERCOLOR"), options.lightColor);
        }
    }
    if (options.background)
        code += Quoted(QStringLiteral("BGCOLOR"), options.backColor);
    code += kCellStart;
    if (options.pre)
        code += QStringLiteral("<PRE>");
    if (options.dummyText)
        code += kDummyText + kCrLf;
    if (options.pre)
        code += QStringLiteral("</PRE>");
    code += kTableEnd + kCrLf;
    code += kEndBanner + kCrLf;
    return code;
}

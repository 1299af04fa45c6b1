#include "inkwell/generators/verticalcode.h"

#include <gtest/gtest.h>

namespace {

const QString kCell = QStringLiteral("   <TD ALIGN=\"RIGHT\"VALIGN=\"TOP\">");
const QString kTable = QStringLiteral("<TABLE CELLSPACING=10 CELLPADDING=0><TR ALIGN=CENTER>\r\n");
const QString kEnd = QStringLiteral("</TR></TABLE>\r\n");

VerticalOptions withSizeAndFace(const QString &size, const QString &face)
{
    VerticalOptions options;
    options.sizeOn = true;
    options.size = size;
    options.faceOn = true;
    options.face = face;
    return options;
}

VerticalOptions withFace(const QString &face)
{
    VerticalOptions options;
    options.faceOn = true;
    options.face = face;
    return options;
}

VerticalOptions withAlign(const QString &align)
{
    VerticalOptions options;
    options.alignOn = true;
    options.align = align;
    return options;
}

TEST(MakeVerticalCode, writesOneCellPerLine_lastLineLeftmost)
{
    struct Case
    {
        const char *name;
        QString text;
        VerticalOptions options;
        QString code;
    } cases[] = {
        {"the dialog's initial text",
         "文書入力\r\n（縦書き変換）\r\n",
         {},
         kTable + kCell + "</TD>\r\n" + kCell + "（<BR>縦<BR>書<BR>き<BR>変<BR>換<BR>）<BR></TD>\r\n" +
             kCell + "文<BR>書<BR>入<BR>力<BR></TD>\r\n" + kEnd},
        {"ideographic comma and full stop",
         "あ、い。",
         {},
         kTable + kCell + "あ<BR>`<BR>い<BR>ﾟ<BR></TD>\r\n" + kEnd},
        {"empty text: no cell", "", {}, kTable + kEnd},
        {"blanks, letters and lone CR or LF are characters",
         "a <\nb\r",
         {},
         kTable + kCell + "a<BR> <BR><<BR>\n<BR>b<BR>\r<BR></TD>\r\n" + kEnd},
        {"a character beyond the basic plane stays whole",
         "𠮷野",
         {},
         kTable + kCell + "𠮷<BR>野<BR></TD>\r\n" + kEnd},
        {"size and face; an empty line keeps the font tags", "\r\nあ", withSizeAndFace("+1", "ＤＦＰ行書体"),
         kTable + kCell + "<font size=+1 FACE=\"ＤＦＰ行書体\">あ<BR></FONT></TD>\r\n" + kCell +
             "<font size=+1 FACE=\"ＤＦＰ行書体\"></FONT></TD>\r\n" + kEnd},
        {"size only, unquoted", "あ",
         [] {
             VerticalOptions options;
             options.sizeOn = true;
             options.size = "-2";
             return options;
         }(),
         kTable + kCell + "<font size=-2>あ<BR></FONT></TD>\r\n" + kEnd},
        {"unchecked values are not written", "あ",
         [] {
             VerticalOptions options;
             options.size = "+5";
             options.face = "HG行書体";
             options.align = "left";
             return options;
         }(),
         kTable + kCell + "あ<BR></TD>\r\n" + kEnd},
        {"face group WIN", "あ", withFace("ＷＩＮ行書、楷書系一式"),
         kTable + kCell +
             "<font FACE=\"ＤＦ行書体,HG正楷書体-PRO,HG行書体,ＤＦ勘亭流,ＭＳ 明朝\">あ<BR></FONT></TD>\r\n" +
             kEnd},
        {"face group WIN.MAC", "あ", withFace("ＷＩＮ．ＭＡＣ行、楷、明朝"),
         kTable + kCell +
             "<font FACE=\"ＤＦ行書体,DF行書体,HG行書体,ＤＦ平成明朝体W3,平成明朝体W3,ＭＳ "
             "明朝,本明朝-M\">あ<BR></FONT></TD>\r\n" +
             kEnd},
        {"a typed face is written as typed", "あ", withFace("ＭＳ ゴシック"),
         kTable + kCell + "<font FACE=\"ＭＳ ゴシック\">あ<BR></FONT></TD>\r\n" + kEnd},
        {"alignment, unquoted", "", withAlign("right"),
         "<TABLE CELLSPACING=10 CELLPADDING=0 ALIGN=right><TR ALIGN=CENTER>\r\n" + kEnd},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeVerticalCode(c.text, c.options), c.code) << c.name;
}

TEST(VerticalTextNeedsWarning, moreThan256Characters_lineBreaksCountTwo)
{
    struct Case
    {
        QString text;
        bool warns;
    } cases[] = {
        {QString(256, u'あ'), false},
        {QString(257, u'あ'), true},
        {QString(254, u'あ') + "\r\n", false},
        {QString(255, u'あ') + "\r\n", true},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VerticalTextNeedsWarning(c.text), c.warns) << c.text.size();
}

} // namespace

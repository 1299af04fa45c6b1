/*
 * Checks the text-to-HTML functions behind the vertical writing dialog without any window. Tables
 * of cases feed text and options to the table writer and to the CSS writer and compare the whole
 * result, so each blank and line break counts. Separate tests cover the size warning, the
 * translation of font sizes that the CSS writer's output reflects, and the storing of the chosen
 * output. Lines in the input and in the generated code end in CR LF.
 */
#include "inkwell/generators/verticalcode.h"
#include "tests/support/memorysettingsstore.h"

#include <gtest/gtest.h>

#include <ostream>

// Failures show the texts.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// There is no blank between "RIGHT" and VALIGN in the expected output, and the comparison is
// exact, so adding one here would fail the table cases that have cells.
const QString kCell = QStringLiteral("   <TD ALIGN=\"RIGHT\"VALIGN=\"TOP\">");
const QString kTable = QStringLiteral("<TABLE CELLSPACING=10 CELLPADDING=0><TR ALIGN=CENTER>\r\n");
const QString kEnd = QStringLiteral("</TR></TABLE>\r\n");

// Each value has a flag of its own, and a value is written only while its flag is set. The helpers
// set both together.
VerticalOptions withSizeAndFace(const QString &size, const QString &face)
{
    VerticalOptions options;
    options.sizeOn = true;
    options.size = size;
    options.faceOn = true;
    options.face = face;
    return options;
}

// The face may also be the name of a group, which the code replaces by a comma-separated list:
// five fonts for one group, seven for the other. Any other face in these cases is written as
// typed.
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

// Each line becomes a cell and each character is followed by <BR>, with the cells in reverse order
// of the lines. For "\r\nあ" the cell of "あ" comes first and the empty first line comes last. Only
// the pair CR LF separates lines; a lone CR or LF gets its own <BR> like a letter, and "<" is not
// escaped. A surrogate pair counts as one character. An empty text has no cell at all, while a
// final line break adds an empty one.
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
             // Only the size is switched on, so the font tag has no FACE attribute.
             VerticalOptions options;
             options.sizeOn = true;
             options.size = "-2";
             return options;
         }(),
         kTable + kCell + "<font size=-2>あ<BR></FONT></TD>\r\n" + kEnd},
        {"unchecked values are not written", "あ",
         [] {
             // The three flags stay off, so none of these values may show up in the code.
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
    // The limit is 256, and CR LF adds two: 254 + 2 = 256 passes, 255 + 2 = 257 warns.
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

namespace {

const QString kDiv = QStringLiteral("<div style=\"writing-mode: vertical-rl\">\r\n");
const QString kDivEnd = QStringLiteral("</div>\r\n");
// Wraps a run of digits that is to share one place in the column.
const QString kUpright = QStringLiteral("<span style=\"text-combine-upright: all\">");

// A signed number counts from 3, an unsigned one is the size itself, and the result is held
// between 1 and 7. So "+1" is 4, "large"; "-2" is 1, "x-small"; "+5" would be 8 and becomes 7,
// "xxx-large". Blanks around the number and letters behind it are ignored, as "4px" shows. A
// number too big for an int still ends at the top, and a text without a number gives an empty
// string.
TEST(VerticalCssFontSize, readsTheSizeAsABrowserReadsFontSize)
{
    struct Case
    {
        QString size;
        QString css;
    } cases[] = {
        {"-2", "x-small"},   {"-1", "small"},    {"+1", "large"},
        {"+2", "x-large"},   {"+3", "xx-large"}, {"+4", "xxx-large"},
        {"+5", "xxx-large"}, {"1", "x-small"},   {"3", "medium"},
        {"7", "xxx-large"},  {"0", "x-small"},   {"-9", "x-small"},
        {" +2 ", "x-large"}, {"4px", "large"},   {"99999999999", "xxx-large"},
        {"big", ""},         {"+", ""},          {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VerticalCssFontSize(c.size), c.css) << c.size.toStdString();
}

// Lines are joined by <br>, so a final line break adds no column and an empty line leaves a <br>
// of its own. Runs of two to four digits are wrapped, while "1" and "12345" stay as they are.
// Digits inside a tag or a character reference are skipped: in "&#12354;34" only "34" is wrapped.
TEST(MakeVerticalCssCode, writesOneVerticalBlockWithTheOptionsAsCss)
{
    struct Case
    {
        const char *name;
        QString text;
        VerticalOptions options;
        // Decides the case of the generated tags and attribute names; tags already in the text
        // keep theirs.
        TagCase tagCase;
        QString code;
    } cases[] = {
        {"the dialog's initial text: the final line break starts no column",
         "文書入力\r\n（縦書き変換）\r\n",
         {},
         TagCase::Lower,
         kDiv + "文書入力<br>\r\n（縦書き変換）\r\n" + kDivEnd},
        {"upper case tags",
         "あ\r\nい",
         {},
         TagCase::Upper,
         "<DIV STYLE=\"writing-mode: vertical-rl\">\r\nあ<BR>\r\nい\r\n</DIV>\r\n"},
        {"an empty line is an empty column; 、 and 。 stay",
         "あ、\r\n\r\nい。",
         {},
         TagCase::Lower,
         kDiv + "あ、<br>\r\n<br>\r\nい。\r\n" + kDivEnd},
        {"empty text", "", {}, TagCase::Lower, kDiv + kDivEnd},
        {"two to four digits stand upright",
         "2026年1月12日、12345と99",
         {},
         TagCase::Lower,
         kDiv + kUpright + "2026</span>年1月" + kUpright + "12</span>日、12345と" + kUpright +
             "99</span>\r\n" + kDivEnd},
        {"digits in tags and references are left alone",
         "<font size=12>&#12354;34</font>",
         {},
         TagCase::Upper,
         "<DIV STYLE=\"writing-mode: vertical-rl\">\r\n<font size=12>&#12354;"
         "<SPAN STYLE=\"text-combine-upright: all\">34</SPAN></font>\r\n</DIV>\r\n"},
        {"size and face", "あ", withSizeAndFace("+1", "ＤＦＰ行書体"), TagCase::Lower,
         "<div style=\"writing-mode: vertical-rl; font-family: 'ＤＦＰ行書体'; font-size: "
         "large\">\r\nあ\r\n" +
             kDivEnd},
        {"a face group is a list of families", "あ", withFace("ＷＩＮ行書、楷書系一式"), TagCase::Lower,
         "<div style=\"writing-mode: vertical-rl; font-family: 'ＤＦ行書体', 'HG正楷書体-PRO', 'HG行書体', "
         "'ＤＦ勘亭流', 'ＭＳ 明朝'\">\r\nあ\r\n" +
             kDivEnd},
        {"typed families: generic ones unquoted, quotes escaped", "あ", withFace("O'Neil \"x\", Serif,"),
         TagCase::Lower,
         "<div style=\"writing-mode: vertical-rl; font-family: 'O\\'Neil &quot;x&quot;', serif\">\r\nあ\r\n" +
             kDivEnd},
        {"a size without a number is left out", "あ",
         [] {
             VerticalOptions options;
             // The flag is on, but the text holds no number, so the style has no font-size at all
             // rather than an empty one.
             options.sizeOn = true;
             options.size = "big";
             return options;
         }(),
         TagCase::Lower, kDiv + "あ\r\n" + kDivEnd},
        {"unchecked values are not written", "あ",
         [] {
             VerticalOptions options;
             // As with the table, values without their flags leave the style untouched.
             options.size = "+5";
             options.face = "HG行書体";
             options.align = "left";
             return options;
         }(),
         TagCase::Lower, kDiv + "あ\r\n" + kDivEnd},
        {"centred", "あ", withAlign("center"), TagCase::Lower,
         "<div style=\"writing-mode: vertical-rl; margin-left: auto; margin-right: auto\">\r\nあ\r\n" +
             kDivEnd},
        {"right", "あ", withAlign("right"), TagCase::Lower,
         "<div style=\"writing-mode: vertical-rl; margin-left: auto\">\r\nあ\r\n" + kDivEnd},
        {"left", "あ", withAlign("left"), TagCase::Lower,
         "<div style=\"writing-mode: vertical-rl; margin-right: auto\">\r\nあ\r\n" + kDivEnd},
        {"an alignment CSS has no margins for", "あ", withAlign("middle"), TagCase::Lower,
         kDiv + "あ\r\n" + kDivEnd},
    };
    // In the typed families case the apostrophe is escaped for the CSS string and the double
    // quotes become &quot;, because the style stands in a quoted attribute. "Serif" is written in
    // lower case without quotes, and the comma at the end adds no family. Alignment turns into
    // auto margins: both for center, the left one for right, the right one for left.
    for (const Case &c : cases)
        EXPECT_EQ(MakeVerticalCssCode(c.text, c.options, c.tagCase), c.code) << c.name;
}

TEST(MakeVerticalCode, theTableIgnoresTheCssChoiceAndTagCase)
{
    VerticalOptions css = withSizeAndFace("+1", "ＤＦＰ行書体");
    // The two calls differ only in this field, so equal results show that the table writer does
    // not look at it.
    css.output = VerticalOutput::Css;
    EXPECT_EQ(MakeVerticalCode("あ", css), MakeVerticalCode("あ", withSizeAndFace("+1", "ＤＦＰ行書体")));
}

TEST(VerticalOutputSetting, storedAsTableOrCss_anythingElseIsTheTable)
{
    MemorySettingsStore store;
    // Nothing is stored yet, and the table is the default.
    EXPECT_EQ(LoadVerticalOutput(store), VerticalOutput::Table);
    SaveVerticalOutput(store, VerticalOutput::Css);
    EXPECT_EQ(store.value("tategakiform", "Output", ""), "css");
    EXPECT_EQ(LoadVerticalOutput(store), VerticalOutput::Css);
    SaveVerticalOutput(store, VerticalOutput::Table);
    EXPECT_EQ(store.value("tategakiform", "Output", ""), "table");
    EXPECT_EQ(LoadVerticalOutput(store), VerticalOutput::Table);
    // A value that is neither of the two stored words must not leave CSS switched on.
    store.setValue("tategakiform", "Output", "vertical");
    EXPECT_EQ(LoadVerticalOutput(store), VerticalOutput::Table);
}

} // namespace

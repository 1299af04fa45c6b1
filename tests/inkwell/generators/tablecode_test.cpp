/*
 * Checks the part of the table generator that needs no dialog: options become HTML text, typed box
 * text becomes a usable number, and options go into a settings store and come back. Cases sit in
 * local tables run by one loop each, with the input or a case name added to most failures.
 * Expected lines are written out in full, so one changed space, quote or line ending in the output
 * fails here.
 */
#include "inkwell/generators/tablecode.h"

#include "common/settingsstore.h"
#include "tests/support/memorysettingsstore.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString kBegin =
    "<!-- ******************************* Table begin *******************************//-->";
const QString kEnd =
    "</TABLE><!-- ******************************* Table end ****************************//-->";

// The generated text ends its last line with CR LF too, so one more break follows the join.
QString lines(const QStringList &list)
{
    return list.join("\r\n") + "\r\n";
}

// Every option off: no colours, no centring, no placeholder.
TableOptions plain()
{
    // Size, border, unit and placeholder kind keep their defaults, which is why a plain table
    // still opens with BORDER=2 WIDTH=100%.
    TableOptions o;
    o.borderColor = o.backColor = o.center = o.dummy = false;
    return o;
}

} // namespace

TEST(MakeTableCode, writesTheTableLineByLine)
{
    TableOptions small = plain();
    small.rows = small.cols = "1";
    small.border = "0";
    small.width = "300";
    small.percent = false;

    TableOptions hidden = plain();
    hidden.rows = "1";
    hidden.cols = "2";
    hidden.width = "80";
    hidden.center = true;
    hidden.dummy = true;
    // Turns the placeholder into an HTML comment, which a browser doesn't show. It still carries
    // row and column, so the second cell of the only row gets 1-2.
    hidden.dummyText = false;

    // Starts from the defaults rather than plain(), so colours, centring and the visible
    // placeholder are on. The border text is copied as it stands, 3px included, while rows and
    // columns are read as numbers.
    TableOptions picked;
    picked.rows = "1";
    picked.cols = "1";
    picked.border = "3px";
    picked.lightCode = "#0C0B0A";
    picked.darkCode = "#FFFFFF";
    picked.backCode = "#000000";

    struct Case
    {
        const char *name;
        TableOptions options;
        QStringList expected;
    } cases[] = {
        {"first use",
         TableOptions(),
         {kBegin, "<TABLE BORDER=2 WIDTH=100% BORDERCOLORLIGHT=\"#E0E0E0\" BORDERCOLORDARK=\"#808080\">",
          "   <TR>", "\t<TD BGCOLOR=#E0F0E0><CENTER>", "\t*** You write here *** 1-1 ", "\t</CENTER></TD>",
          "\t<TD BGCOLOR=#E0F0E0><CENTER>", "\t*** You write here *** 1-2 ", "\t</CENTER></TD>", "   </TR>",
          "   <TR>", "\t<TD BGCOLOR=#E0F0E0><CENTER>", "\t*** You write here *** 2-1 ", "\t</CENTER></TD>",
          "\t<TD BGCOLOR=#E0F0E0><CENTER>", "\t*** You write here *** 2-2 ", "\t</CENTER></TD>", "   </TR>",
          kEnd}},
        {"one cell in pixels, nothing checked",
         small,
         {kBegin, "<TABLE BORDER=0 WIDTH=300>", "   <TR>", "\t<TD>", "\t</TD>", "   </TR>", kEnd}},
        {"hidden placeholder, centred",
         hidden,
         {kBegin, "<TABLE BORDER=2 WIDTH=80%>", "   <TR>", "\t<TD><CENTER>", "\t<!--You write here 1-1 /-->",
          "\t</CENTER></TD>", "\t<TD><CENTER>", "\t<!--You write here 1-2 /-->", "\t</CENTER></TD>",
          "   </TR>", kEnd}},
        {"picked codes and border text as typed",
         picked,
         {kBegin, "<TABLE BORDER=3px WIDTH=100% BORDERCOLORLIGHT=\"#0C0B0A\" BORDERCOLORDARK=\"#FFFFFF\">",
          "   <TR>", "\t<TD BGCOLOR=#000000><CENTER>", "\t*** You write here *** 1-1 ", "\t</CENTER></TD>",
          "   </TR>", kEnd}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeTableCode(c.options), lines(c.expected)) << c.name;
}

TEST(MakeTableCode, rowsAndColumnsCountByTheirLeadingNumber)
{
    // Text is cut to its leading whole number: 2.7 gives 2 rows, and "3 rows" by "2x" gives 3 * 2
    // = 6 cells. Text without a number and negative values count as 0, which still leaves the
    // opening and closing lines. The exponent in 1e9 is read too, or that case would give one
    // column instead of the limit.
    struct Case
    {
        QString rows, cols;
        int expectedRows, expectedCells;
    } cases[] = {
        {"2", "3", 2, 6},
        {"2.7", "1", 2, 2},
        {"3 rows", "2x", 3, 6},
        {"0", "5", 0, 0},
        {"-1", "2", 0, 0},
        {"abc", "2", 0, 0},
        {"2", "0", 2, 0},
        {"99999999", "1", kMaxTableRows, kMaxTableRows},
        {"1", "1e9", 1, kMaxTableCols},
    };
    for (const Case &c : cases) {
        TableOptions o = plain();
        o.rows = c.rows;
        o.cols = c.cols;
        const QString code = MakeTableCode(o);
        EXPECT_TRUE(code.startsWith(kBegin + "\r\n<TABLE BORDER=2 WIDTH=100%>\r\n")) << c.rows.toStdString();
        EXPECT_TRUE(code.endsWith(kEnd + "\r\n")) << c.rows.toStdString();
        EXPECT_EQ(code.count("   <TR>\r\n"), c.expectedRows)
            << c.rows.toStdString() << " x " << c.cols.toStdString();
        // Matches only because plain() leaves the cell tag bare; centring or a background would
        // add text to that line and the count would be 0.
        EXPECT_EQ(code.count("\t<TD>\r\n"), c.expectedCells)
            << c.rows.toStdString() << " x " << c.cols.toStdString();
    }

    TableOptions o = plain();
    o.rows = "2";
    o.cols = "3";
    o.dummy = true;
    o.dummyText = false;
    EXPECT_TRUE(MakeTableCode(o).contains("\r\n\t<!--You write here 2-3 /-->\r\n"));
}

TEST(CorrectedBoxText, rowsColumnsAndWidthBelowOneBecomeOne_borderStaysAsTyped)
{
    // Accepted text comes back untouched, so "3 rows" keeps its word. At the upper end 5000 rows
    // fall to 1000 and 500 columns to 100, while a width of 5000 stays.
    struct Case
    {
        TableBox box;
        QString text, expected;
    } cases[] = {
        {TableBox::Rows, "0", "1"},        {TableBox::Rows, "-5", "1"},
        {TableBox::Rows, "0.5", "1"},      {TableBox::Rows, "abc", "1"},
        {TableBox::Rows, "", "1"},         {TableBox::Rows, "3 rows", "3 rows"},
        {TableBox::Cols, "0", "1"},        {TableBox::Cols, "12", "12"},
        {TableBox::Width, "0", "1"},       {TableBox::Width, "80", "80"},
        {TableBox::Width, "5000", "5000"}, {TableBox::Border, "0", "0"},
        {TableBox::Border, "abc", "abc"},  {TableBox::Border, "", ""},
        {TableBox::Rows, "5000", "1000"},  {TableBox::Cols, "500", "100"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CorrectedBoxText(c.box, c.text), c.expected) << int(c.box) << " " << c.text.toStdString();
}

TEST(TableSettings, firstUseChecksCentreAndBackground_storedValuesComeBack_colorsAndUnitAreNotStored)
{
    MemorySettingsStore store;
    EXPECT_EQ(LoadTableSettings(store), TableOptions());

    TableOptions changed;
    changed.rows = "5";
    // Loading doesn't correct odd text; it comes back as typed.
    changed.cols = "0x";
    changed.width = "640";
    changed.border = "0";
    changed.percent = false;
    changed.borderColor = false;
    changed.lightCode = "#000000";
    changed.backColor = false;
    changed.center = false;
    changed.dummy = false;
    changed.dummyText = false;
    SaveTableSettings(store, changed);

    const struct
    {
        const char *key, *text;
    } stored[] = {{"tcols", "0x"},    {"trows", "5"},        {"twidth", "640"},
                  {"tborder", "0"},   {"tbordercolor", "0"}, {"tindumy", "0"},
                  {"tduty", "False"}, {"tcenter", "0"},      {"tbackcolor", "0"}};
    for (const auto &s : stored)
        EXPECT_EQ(store.value("TableForm", s.key, "absent"), s.text) << s.key;

    // Unit and colours return to their defaults whatever was saved, so the width comes back as 640
    // but in percent.
    TableOptions expected = changed;
    expected.percent = true;
    expected.lightCode = "#E0E0E0";
    EXPECT_EQ(LoadTableSettings(store), expected);
}

TEST(TableSettings, aValueTheDialogNeverWritesFallsBackToTheKeysDefault)
{
    MemorySettingsStore store;
    for (const char *key : {"tbordercolor", "tindumy", "tcenter", "tbackcolor", "tduty"})
        store.setValue("TableForm", key, "x");
    store.setValue("TableForm", "tcenter", "7");
    EXPECT_EQ(LoadTableSettings(store), TableOptions());

    // tduty is read more loosely than it is written: lower-case false and 0 both turn it off, and
    // -1 leaves it on.
    store.setValue("TableForm", "tduty", "false");
    EXPECT_FALSE(LoadTableSettings(store).dummyText);
    store.setValue("TableForm", "tduty", "0");
    EXPECT_FALSE(LoadTableSettings(store).dummyText);
    store.setValue("TableForm", "tduty", "-1");
    EXPECT_TRUE(LoadTableSettings(store).dummyText);
}

/*
 * Checks the generator that turns a set of frame options into an HTML table between two comment
 * banners. The first test fixes the complete output for default options. The second runs a table
 * of cases, each altering a fresh set of defaults and stating the lines expected between the
 * banners. Comparisons are exact, so attribute order, blanks and line breaks are all part of the
 * result.
 */
#include "inkwell/generators/wakucode.h"

#include <gtest/gtest.h>

namespace {

const QString kBegin = QStringLiteral("<!-- ++++++++++++++++++++++++++++++++++++++++++++++++++++++//-->\r\n");
// Has more plus signs than the opening banner, so one constant cannot serve for both.
const QString kEnd =
    QStringLiteral("<!-- +++++++++++++++++++++++++++++++++++++++++++++++++++++++++//-->\r\n");

TEST(MakeFrameCode, defaults_giveFourLinesWithTwoColoursAndPlaceholder)
{
    // The light colour keeps its lower case "c", since colour texts are copied into the code
    // without changing their case.
    EXPECT_EQ(MakeFrameCode({}),
              kBegin +
                  "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=4 WIDTH=80% ALIGN=LEFT"
                  " BORDERCOLORLIGHT=\"#FFc0A0\" BORDERCOLORDARK=\"#FF8080\" BGCOLOR=\"#FFFFE0\">"
                  "<TR><TD ALIGN=CENTER>\t*** You write here ***\r\n"
                  "</TD></TR></TABLE>\r\n" +
                  kEnd);
}

TEST(MakeFrameCode, eachOptionChangesOnlyItsPartOfTheTableLines)
{
    // Each case changes the defaults and gives the lines between the banners.
    struct Case
    {
        const char *what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; whatever
        // a case needs has to stand in its body.
        void (*change)(FrameOptions &);
        // Holds only what lies between the banners; the loop adds those.
        QString lines;
    } cases[] = {
        {"one colour", [](FrameOptions &o) { o.twoColours = false; },
         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=4 WIDTH=80% ALIGN=LEFT BORDERCOLOR=\"#FFc0A0\""
         " BGCOLOR=\"#FFFFE0\"><TR><TD ALIGN=CENTER>\t*** You write here ***\r\n</TD></TR></TABLE>\r\n"},
        {"border 0", [](FrameOptions &o) { o.border = "0"; },
         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=0 WIDTH=80% ALIGN=LEFT BGCOLOR=\"#FFFFE0\">"
         "<TR><TD ALIGN=CENTER>\t*** You write here ***\r\n</TD></TR></TABLE>\r\n"},
        {"one colour, border without a number",
         [](FrameOptions &o) {
             // The border text is written as it is, but it also decides about the colours. "thin"
             // has no numeric value and counts like 0, so no BORDERCOLOR appears, just as with the
             // empty border.
             o.border = "thin";
             o.twoColours = false;
         },
         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=thin WIDTH=80% ALIGN=LEFT BGCOLOR=\"#FFFFE0\">"
         "<TR><TD ALIGN=CENTER>\t*** You write here ***\r\n</TD></TR></TABLE>\r\n"},
        {"empty border", [](FrameOptions &o) { o.border = ""; },
         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER= WIDTH=80% ALIGN=LEFT BGCOLOR=\"#FFFFE0\">"
         "<TR><TD ALIGN=CENTER>\t*** You write here ***\r\n</TD></TR></TABLE>\r\n"},
        {"border 0.5 is still a border",
         [](FrameOptions &o) {
             // Any value other than zero keeps the colours, so the number must not be cut down to
             // an integer, which would turn 0.5 into 0. The leading blank is copied too, giving
             // "BORDER= 0.5".
             o.border = " 0.5";
             o.background = false;
         },
         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER= 0.5 WIDTH=80% ALIGN=LEFT"
         " BORDERCOLORLIGHT=\"#FFc0A0\" BORDERCOLORDARK=\"#FF8080\">"
         "<TR><TD ALIGN=CENTER>\t*** You write here ***\r\n</TD></TR></TABLE>\r\n"},
        {"pixel width, centred, no background",
         [](FrameOptions &o) {
             o.width = "300";
             // Without this flag the width is written bare, as WIDTH=300; with it a percent sign
             // follows, as in WIDTH=80%.
             o.widthPercent = false;
             o.align = "CENTER";
             o.background = false;
         },
         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=4 WIDTH=300 ALIGN=CENTER"
         " BORDERCOLORLIGHT=\"#FFc0A0\" BORDERCOLORDARK=\"#FF8080\">"
         "<TR><TD ALIGN=CENTER>\t*** You write here ***\r\n</TD></TR></TABLE>\r\n"},
        {"blank position", [](FrameOptions &o) { o.align = "  "; },
         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=4 WIDTH=80%"
         " BORDERCOLORLIGHT=\"#FFc0A0\" BORDERCOLORDARK=\"#FF8080\" BGCOLOR=\"#FFFFE0\">"
         "<TR><TD ALIGN=CENTER>\t*** You write here ***\r\n</TD></TR></TABLE>\r\n"},
        {"picked colours",
         [](FrameOptions &o) {
             // The light, dark and background colours go to BORDERCOLORLIGHT, BORDERCOLORDARK and
             // BGCOLOR. With one colour only, BORDERCOLOR takes the light one.
             o.lightColor = "#0C0B0A";
             o.darkColor = "#000000";
             o.backColor = "#FFFFFF";
         },
         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=4 WIDTH=80% ALIGN=LEFT"
         " BORDERCOLORLIGHT=\"#0C0B0A\" BORDERCOLORDARK=\"#000000\" BGCOLOR=\"#FFFFFF\">"
         "<TR><TD ALIGN=CENTER>\t*** You write here ***\r\n</TD></TR></TABLE>\r\n"},
        {"PRE with placeholder", [](FrameOptions &o) { o.pre = true; },
         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=4 WIDTH=80% ALIGN=LEFT"
         " BORDERCOLORLIGHT=\"#FFc0A0\" BORDERCOLORDARK=\"#FF8080\" BGCOLOR=\"#FFFFE0\">"
         "<TR><TD ALIGN=CENTER><PRE>\t*** You write here ***\r\n</PRE></TD></TR></TABLE>\r\n"},
        {"PRE without placeholder: one line",
         [](FrameOptions &o) {
             o.pre = true;
             // The tab and the line break belong to the placeholder, so leaving it out puts the
             // cell and the closing tags on one line.
             o.dummyText = false;
         },
         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=4 WIDTH=80% ALIGN=LEFT"
         " BORDERCOLORLIGHT=\"#FFc0A0\" BORDERCOLORDARK=\"#FF8080\" BGCOLOR=\"#FFFFE0\">"
         "<TR><TD ALIGN=CENTER><PRE></PRE></TD></TR></TABLE>\r\n"},
        {"no placeholder", [](FrameOptions &o) { o.dummyText = false; },
         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=4 WIDTH=80% ALIGN=LEFT"
         " BORDERCOLORLIGHT=\"#FFc0A0\" BORDERCOLORDARK=\"#FF8080\" BGCOLOR=\"#FFFFE0\">"
         "<TR><TD ALIGN=CENTER></TD></TR></TABLE>\r\n"},
    };
    for (const Case &c : cases) {
        // Built anew for each case, so that one case's changes do not leak into the next.
        FrameOptions options;
        c.change(options);
        EXPECT_EQ(MakeFrameCode(options), kBegin + c.lines + kEnd) << c.what;
    }
}

} // namespace

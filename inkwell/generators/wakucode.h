#pragma once

#include <QString>

// Options of the framed-text dialog, as its controls hold them. Texts are written as typed.
struct FrameOptions
{
    // Table(3) and its unit: OptionWidth(0) "%" when true, OptionWidth(1) "Pixel" when false.
    QString width = QStringLiteral("80");
    bool widthPercent = true;
    // Table(2): the border width.
    QString border = QStringLiteral("4");
    // Option1(1) "２色" when true, Option1(0) "単色" when false.
    bool twoColours = true;
    // The codes of Bcolor(0) (border, or its light colour), Bcolor(1) (dark colour), Bcolor(2).
    QString lightColor = QStringLiteral("#FFc0A0");
    QString darkColor = QStringLiteral("#FF8080");
    QString backColor = QStringLiteral("#FFFFE0");
    // Check1 "背景色".
    bool background = true;
    // The text of Align: "CENTER", "LEFT" or "RIGHT".
    QString align = QStringLiteral("LEFT");
    // Check2 "整形済み〈PRE〉".
    bool pre = false;
    // DumyFrg "Insert DumyText".
    bool dummyText = true;

    bool operator==(const FrameOptions &) const = default;
};

// The code of a one-cell table that frames a block of text, between two comment banners, one
// CR LF after each line. A border whose numeric value is 0 (also "" and "none") gets no colour
// attributes; the position comes from ALIGN, so no CENTER element is opened or closed.
// Defaults -> "<!-- +…+//-->\r\n<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=4 WIDTH=80% ALIGN=LEFT
// BORDERCOLORLIGHT="#FFc0A0" BORDERCOLORDARK="#FF8080" BGCOLOR="#FFFFE0"><TR><TD ALIGN=CENTER>
// \t*** You write here ***\r\n</TD></TR></TABLE>\r\n<!-- +…+//-->\r\n".
QString MakeFrameCode(const FrameOptions &options);

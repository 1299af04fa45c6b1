#pragma once

#include <QString>

#include <span>

// One of the twenty places of the main window's toolbar, numbered from 1 at the left.
struct ToolbarButton
{
    enum class Kind { Picture, Blank, Separator };
    int index;
    Kind kind;
    QString tooltip;
    // The object name of the menu command or button it repeats; empty for none.
    QString target;
};

// The toolbar from left to right: new, open, save | copy, cut, paste, blank | table, framed
// text, font decoration, vertical writing, colour code, blank | view, blank | quit.
std::span<const ToolbarButton> ToolbarButtons();

// The object name of the command that the button with this index runs; empty for separators,
// blanks, the quit picture and indexes outside 1..20.
QString ToolbarTarget(int index);

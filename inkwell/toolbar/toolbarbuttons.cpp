/*
 * Holds the toolbar as a constant table and answers two questions from it: the whole row of
 * places, and the command name behind one index. The controller walks the row to build and refresh
 * its buttons, and asks for a single name when one is clicked.
 */
#include "inkwell/toolbar/toolbarbuttons.h"

#include "inkwell/shell/commandnames.h"

namespace {

using Kind = ToolbarButton::Kind;

// An entry's index must equal its position plus one: ToolbarTarget takes place 5 from kButtons[4]
// without looking at the index field, so a new row means renumbering those after it.
const ToolbarButton kButtons[] = {
    {1, Kind::Picture, QStringLiteral("新規"), Names::mnFnew},
    {2, Kind::Picture, QStringLiteral("開く"), Names::mnOpen},
    {3, Kind::Picture, QStringLiteral("保存"), Names::Command2},
    {4, Kind::Separator, {}, {}},
    {5, Kind::Picture, QStringLiteral("コピー"), Names::mnuEditCopy},
    {6, Kind::Picture, QStringLiteral("カット"), Names::mnuEditCut},
    {7, Kind::Picture, QStringLiteral("ペースト"), Names::mnuEditPaste},
    {8, Kind::Blank, {}, {}},
    {9, Kind::Separator, {}, {}},
    {10, Kind::Picture, QStringLiteral("表の挿入"), Names::mnTable},
    {11, Kind::Picture, QStringLiteral("囲み文書"), Names::mnTxtBox},
    {12, Kind::Picture, QStringLiteral("文字の装飾"), Names::mnFont},
    {13, Kind::Picture, QStringLiteral("縦書き挿入"), Names::tatefrm},
    {14, Kind::Picture, QStringLiteral("カラーコード"), Names::mnColPic},
    {15, Kind::Blank, {}, {}},
    {16, Kind::Separator, {}, {}},
    {17, Kind::Picture, QStringLiteral("見る（Ｆ５）"), Names::Command5},
    {18, Kind::Blank, {}, {}},
    {19, Kind::Separator, {}, {}},
    // The quit picture has no command of its own.
    {20, Kind::Picture, QStringLiteral("終了"), {}},
};

} // namespace

std::span<const ToolbarButton> ToolbarButtons()
{
    return kButtons;
}

QString ToolbarTarget(int index)
{
    if (index < 1 || index > static_cast<int>(std::size(kButtons)))
        return {};
    return kButtons[index - 1].target;
}

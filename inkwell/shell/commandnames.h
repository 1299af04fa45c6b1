#pragma once

#include <QString>

// The object names of the main window's menus, commands and controls, written once: the menus,
// the toolbar table, the composition of the program and the tests all use these.
namespace Names {

// Menus.
inline const QString mnFile = QStringLiteral("mnFile");
inline const QString mnuEdit = QStringLiteral("mnuEdit");
inline const QString mnInsert = QStringLiteral("mnInsert");
inline const QString view = QStringLiteral("view");
inline const QString mnFS = QStringLiteral("mnFS");
inline const QString doing = QStringLiteral("doing");
inline const QString mnAsistm = QStringLiteral("mnAsistm");
inline const QString mnHelp = QStringLiteral("mnHelp");

// File.
inline const QString mnOpen = QStringLiteral("mnOpen");
inline const QString mnFnew = QStringLiteral("mnFnew");
inline const QString mnSave = QStringLiteral("mnSave");
// Overwrite save from the menu and Ctrl+S, beside the hidden button Command2.
inline const QString mnOverwrite = QStringLiteral("mnOverwrite");
inline const QString mnEnd = QStringLiteral("mnEnd");
// "文字コードを指定して開き直す" and "文字コードの変換", and their items i (from 0).
inline const QString mnReopenAs = QStringLiteral("mnReopenAs");
inline const QString mnConvert = QStringLiteral("mnConvert");
inline QString mnReopenAsItem(int i)
{
    return QStringLiteral("mnReopenAs%1").arg(i);
}
inline QString mnConvertItem(int i)
{
    return QStringLiteral("mnConvert%1").arg(i);
}
// The recent-file items 1..5.
inline QString mnrecent(int i)
{
    return QStringLiteral("mnrecent%1").arg(i);
}

// Edit.
inline const QString mnuEditCut = QStringLiteral("mnuEditCut");
inline const QString mnuEditCopy = QStringLiteral("mnuEditCopy");
inline const QString mnuEditPaste = QStringLiteral("mnuEditPaste");
inline const QString mnuEditDSelectAll = QStringLiteral("mnuEditDSelectAll");
inline const QString mnuEditUndo = QStringLiteral("mnuEditUndo");
inline const QString mnSerch = QStringLiteral("mnSerch");
// Find the next or the previous match of the find dialog's text from the box.
inline const QString mnFindNext = QStringLiteral("mnFindNext");
inline const QString mnFindPrevious = QStringLiteral("mnFindPrevious");
// "半角カナを全角に".
inline const QString mnHalfKana = QStringLiteral("mnHalfKana");
// Redo, beside the box's own Ctrl+Z.
inline const QString mnuEditRedo = QStringLiteral("mnuEditRedo");

// Insert.
inline const QString mnTable = QStringLiteral("mnTable");
inline const QString mnTxtBox = QStringLiteral("mnTxtBox");
inline const QString mnColPic = QStringLiteral("mnColPic");
inline const QString mnFont = QStringLiteral("mnFont");
inline const QString tatefrm = QStringLiteral("tatefrm");
// "ルビ...".
inline const QString mnRuby = QStringLiteral("mnRuby");

// View.
inline const QString ShowV = QStringLiteral("ShowV");
inline const QString ShowH = QStringLiteral("ShowH");
inline const QString ShowZ = QStringLiteral("ShowZ");
inline const QString mncoldsp = QStringLiteral("mncoldsp");
inline const QString mnSetting = QStringLiteral("mnSetting");
// "全角スペースなどを表示" and "プレビューをカーソルに追従".
inline const QString mnInvisibles = QStringLiteral("mnInvisibles");
inline const QString mnFollowCaret = QStringLiteral("mnFollowCaret");
// The font-size items 0..3 ("8", "9", "11", "13").
inline QString mnFSItem(int i)
{
    return QStringLiteral("mnFS%1").arg(i);
}

// Doing.
inline const QString drgmode = QStringLiteral("drgmode");
inline const QString Rmenu = QStringLiteral("Rmenu");
inline const QString mnNs = QStringLiteral("mnNs");
inline const QString mnDicedit = QStringLiteral("mnDicedit");
// The preview follows the typing by itself.
inline const QString mnAutoPreview = QStringLiteral("mnAutoPreview");
// "タグ内の全角記号を修正", "保存の前にタグ内の全角記号を修正" and "ページのチェック".
inline const QString mnFixMarkup = QStringLiteral("mnFixMarkup");
inline const QString mnFixBeforeSave = QStringLiteral("mnFixBeforeSave");
inline const QString mnPageCheck = QStringLiteral("mnPageCheck");
// The dictionary slots 0..5.
inline QString mnAsist(int i)
{
    return QStringLiteral("mnAsist%1").arg(i);
}

// Help.
inline const QString mnShelp = QStringLiteral("mnShelp");
inline const QString mnAbout = QStringLiteral("mnAbout");

// Controls of the main window.
inline const QString Toolbar1 = QStringLiteral("Toolbar1");
inline const QString Frame1 = QStringLiteral("Frame1");
inline const QString Label2 = QStringLiteral("Label2");
inline const QString image1 = QStringLiteral("image1");
inline const QString RTFlabel = QStringLiteral("RTFlabel");
inline const QString Command5 = QStringLiteral("Command5");
inline const QString Command2 = QStringLiteral("Command2");
inline const QString Command4 = QStringLiteral("Command4");
inline const QString SrcBoxLbl = QStringLiteral("SrcBoxLbl");
inline const QString SrcBox = QStringLiteral("SrcBox");
inline const QString List1 = QStringLiteral("List1");
inline const QString pic1 = QStringLiteral("pic1");
inline const QString NS = QStringLiteral("NS");

} // namespace Names

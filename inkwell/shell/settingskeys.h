#pragma once

#include <QString>

// Where Inkwell keeps each setting: the sections and keys of its settings store. Each key is read
// and written by the one class named beside it.
namespace SettingsKeys {

// The main window's section.
inline const QString kMainSection = QStringLiteral("Q2Vmain");
// The dictionary slot 0..5, empty for none (AssistController).
inline const QString kAsistMode = QStringLiteral("asistmode");
// Whether dropped text may move by mouse (Q2Vmain).
inline const QString kDragMode = QStringLiteral("dragmode");
// The source box's font size in points (DisplayController).
inline const QString kFont = QStringLiteral("font");
// "自動プレビュー" (PreviewLink).
inline const QString kAutoPreview = QStringLiteral("autopreview");
// The colour-coded display, F11 (LoadColouring and SaveColouring).
inline const QString kColouring = QStringLiteral("coldsp");
// "全角スペースなどを表示" (DisplayController).
inline const QString kInvisibles = QStringLiteral("zenspc");
// "保存の前にタグ内の全角記号を修正" (AttachFixBeforeSaveCommand).
inline const QString kFixBeforeSave = QStringLiteral("zenfix");
// "プレビューをカーソルに追従" (PreviewLink).
inline const QString kFollowCaret = QStringLiteral("followCaret");

// The recent-file list, keys "0".."5" (RecentList).
inline const QString kRecentSection = QStringLiteral("recent");
// The display settings' colours and fonts (LoadColorSettings and SaveColorSettings).
inline const QString kColorSection = QStringLiteral("color");
// The box's background and text colours, and the fonts of text and tags.
inline const QString kBackColor = QStringLiteral("back");
inline const QString kTextColor = QStringLiteral("str");
inline const QString kTagColor = QStringLiteral("tag");
inline const QString kBracketColor = QStringLiteral("kakko");
inline const QString kTextFont = QStringLiteral("strfont");
inline const QString kTagFont = QStringLiteral("tagfont");
// The colouring's colour of each kind of token; empty or missing for the program's own.
inline const QString kTextTokenColor = QStringLiteral("coltext");
inline const QString kTagTokenColor = QStringLiteral("coltag");
inline const QString kAttributeTokenColor = QStringLiteral("colattr");
inline const QString kValueTokenColor = QStringLiteral("colvalue");
inline const QString kCommentTokenColor = QStringLiteral("colcomment");
inline const QString kReferenceTokenColor = QStringLiteral("colref");
// The tag list popup's place, keys "top" and "left" (Listform, through StorePosition).
inline const QString kPosLabelSection = QStringLiteral("PosLabel");

// Windows that keep their geometry, each in a section of its own name (the window stores it).
// kStoredWidth is one of the geometry's keys: a section without it was never stored.
inline const QString kStoredWidth = QStringLiteral("width");
inline const QString kPreviewSection = QStringLiteral("webform");
// The table dialog's geometry and its choices (LoadTableSettings and SaveTableSettings).
inline const QString kTableFormSection = QStringLiteral("TableForm");
inline const QString kTableCols = QStringLiteral("tcols");
inline const QString kTableRows = QStringLiteral("trows");
inline const QString kTableWidth = QStringLiteral("twidth");
inline const QString kTableBorder = QStringLiteral("tborder");
inline const QString kTableBorderColor = QStringLiteral("tbordercolor");
inline const QString kTableDummy = QStringLiteral("tindumy");
inline const QString kTableDummyText = QStringLiteral("tduty");
inline const QString kTableCenter = QStringLiteral("tcenter");
inline const QString kTableBackColor = QStringLiteral("tbackcolor");
inline const QString kWakuFormSection = QStringLiteral("WAKUform");
inline const QString kFontFormSection = QStringLiteral("FontForm");
inline const QString kPageCheckSection = QStringLiteral("PageCheckForm");
// The ruby dialog's geometry and choice of style (LoadRubyStyle and SaveRubyStyle).
inline const QString kRubyFormSection = QStringLiteral("RubyForm");
inline const QString kRubyStyle = QStringLiteral("Style");
// The vertical-writing dialog's choice of output (LoadVerticalOutput and SaveVerticalOutput).
inline const QString kTategakiFormSection = QStringLiteral("tategakiform");
inline const QString kVerticalOutput = QStringLiteral("Output");

} // namespace SettingsKeys

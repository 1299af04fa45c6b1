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
// The colour-coded display, F11 (DisplayController).
inline const QString kColouring = QStringLiteral("coldsp");
// "全角スペースなどを表示" (DisplayController).
inline const QString kInvisibles = QStringLiteral("zenspc");
// "保存の前にタグ内の全角記号を修正" (FixBeforeSave).
inline const QString kFixBeforeSave = QStringLiteral("zenfix");
// "プレビューをカーソルに追従" (PreviewLink).
inline const QString kFollowCaret = QStringLiteral("followCaret");

// The recent-file list, keys "0".."5" (RecentList).
inline const QString kRecentSection = QStringLiteral("recent");
// The display settings' colours and fonts (DisplaySettings).
inline const QString kColorSection = QStringLiteral("color");
// The tag list popup's place (Listform).
inline const QString kPosLabelSection = QStringLiteral("PosLabel");

// Windows that keep their geometry, each in a section of its own name (the window stores it).
inline const QString kPreviewSection = QStringLiteral("webform");
inline const QString kTableFormSection = QStringLiteral("TableForm");
inline const QString kWakuFormSection = QStringLiteral("WAKUform");
inline const QString kFontFormSection = QStringLiteral("FontForm");
inline const QString kPageCheckSection = QStringLiteral("PageCheckForm");
// The ruby dialog's choice of style, key "Style" (rubycode).
inline const QString kRubyFormSection = QStringLiteral("RubyForm");
// The vertical-writing dialog's choice of output, key "Output" (verticalcode).
inline const QString kTategakiFormSection = QStringLiteral("tategakiform");

} // namespace SettingsKeys

#pragma once

#include <QString>

class QAction;
class SettingsStore;
class SourceEditor;

// The question before fixing, with the number of characters to fix.
inline const QString kFixFullWidthMarkupQuestion = QStringLiteral("%1 か所を修正します。");
// Notes in the status line.
inline const QString kNoFullWidthMarkupNote = QStringLiteral("タグ内に修正する全角記号はありません。");
inline const QString kFullWidthMarkupFixedNote = QStringLiteral("タグ内の全角記号を %1 か所修正しました。");
inline const QString kHalfWidthKanaConvertedNote = QStringLiteral("半角カナ %1 文字を全角にしました。");
inline const QString kNoHalfWidthKanaNote = QStringLiteral("半角カナはありません。");

// "タグ内の全角記号を修正": finds the full-width characters of typed markup in the box
// (FullWidthMarkupEdits), asks "N か所を修正します。" (Yes/No) and on Yes fixes them as one undo
// step; a note says when there is nothing to fix. The characters fixed, 0 when none or No.
int FixFullWidthMarkup(SourceEditor &editor);

// The same fix without asking, as done before each save: the characters fixed, also told in
// the status line when there were any.
int FixFullWidthMarkupBeforeSave(SourceEditor &editor);

// "半角カナを全角に": converts the half-width katakana of the selection, or of the whole text when
// nothing is selected, in the text and the attribute values (HalfWidthKatakanaEdits), as one
// undo step, and says in the status line how many characters it changed. Returns that number.
int ConvertHalfWidthKatakana(SourceEditor &editor);

// Ties "保存の前にタグ内の全角記号を修正" to its setting: an enabled check item, checked as stored
// (off at first), and each choice stored at once.
void AttachFixBeforeSaveCommand(QAction *command, SettingsStore &settings);

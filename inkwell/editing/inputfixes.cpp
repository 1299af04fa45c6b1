/*
 * Corrects typed characters in the source box. Each fix computes a list of edits from the box
 * text, counts the characters concerned, stops at zero and otherwise applies the whole list in one
 * call. The last function binds a menu command to the stored setting for fixing before a save.
 */
#include "inkwell/editing/inputfixes.h"

#include "inkwell/html/fullwidthmarkup.h"
#include "inkwell/html/halfwidthkana.h"
#include "inkwell/shell/settingskeys.h"
#include "inkwell/shell/sourceeditor.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"

#include <QAction>

int FixFullWidthMarkup(SourceEditor &editor)
{
    // These offsets belong to the text as it is now, so it must stay unchanged until applyEdits,
    // also while the question is open.
    const QList<TextEdit> edits = FullWidthMarkupEdits(editor.boxText());
    const int count = int(ReplacedCharacters(edits));
    if (count == 0) {
        editor.showNote(kNoFullWidthMarkupNote);
        return 0;
    }
    const Dialogs::Answer answer = editor.dialogs().message(kFixFullWidthMarkupQuestion.arg(count),
                                                            Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
    // No gives 0, the same as nothing to fix.
    if (answer != Dialogs::Answer::Yes)
        return 0;
    editor.applyEdits(edits);
    return count;
}

int FixFullWidthMarkupBeforeSave(SourceEditor &editor)
{
    const QList<TextEdit> edits = FullWidthMarkupEdits(editor.boxText());
    const int count = int(ReplacedCharacters(edits));
    if (count == 0)
        return 0;
    editor.applyEdits(edits);
    editor.showNote(kFullWidthMarkupFixedNote.arg(count));
    return count;
}

int ConvertHalfWidthKatakana(SourceEditor &editor)
{
    const QString text = editor.boxText();
    const QTextCursor cursor = editor.srcBox()->textCursor();
    qsizetype from = 0;
    qsizetype to = text.size();
    if (cursor.hasSelection()) {
        from = cursor.selectionStart();
        to = cursor.selectionEnd();
    }
    // The whole text is passed with a range, not the selected part alone, so the edits keep the
    // box offsets that applyEdits needs.
    const QList<TextEdit> edits = HalfWidthKatakanaEdits(text, from, to);
    const int count = int(ReplacedCharacters(edits));
    if (count == 0) {
        editor.showNote(kNoHalfWidthKanaNote);
        return 0;
    }
    editor.applyEdits(edits);
    editor.showNote(kHalfWidthKanaConvertedNote.arg(count));
    return count;
}

void AttachFixBeforeSaveCommand(QAction *command, SettingsStore &settings)
{
    command->setCheckable(true);
    // Set before the connection is made, so that restoring the state does not write the setting
    // again.
    command->setChecked(settings.flag(SettingsKeys::kMainSection, SettingsKeys::kFixBeforeSave, false));
    command->setEnabled(true);
    // The connection ends with the command, but settings is held by reference and must outlive it.
    QObject::connect(command, &QAction::toggled, command, [&settings](bool on) {
        settings.setFlag(SettingsKeys::kMainSection, SettingsKeys::kFixBeforeSave, on);
    });
}

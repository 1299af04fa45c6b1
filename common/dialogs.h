#pragma once

#include "referencedcharacters.h"

#include <QList>
#include <QString>

#include <optional>

// The questions, warnings and choices that the programs' logic asks the user through. The real
// programs show Qt dialogs (QtDialogs); tests answer from a script (ScriptedDialogs, in
// tests/support/).
class Dialogs
{
public:
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class Icon { None, Question, Warning, Information };

    virtual ~Dialogs() = default;

    // A modal message box with the exact text; an empty title shows the program's name. Enter
    // chooses defaultAnswer when the box has that button, else its first button.
    virtual Answer message(const QString &text, Buttons buttons, Icon icon = Icon::None,
                           const QString &title = {}, Answer defaultAnswer = Answer::Yes) = 0;

    // A file to open or to save to; empty when the user cancels. filter is in the form
    // "Htm|*.Htm;*.Html" (description, bar, patterns separated by ";").
    virtual QString openFileName(const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(const QString &folder, const QString &filter) = 0;

    // A colour value &H00BBGGRR chosen starting from initial; empty when the user cancels.
    virtual std::optional<qint32> color(qint32 initial) = 0;

    // What a save does with characters its encoding cannot hold.
    enum class ReferenceChoice {
        // "参照文字にして保存": save now, the characters written as "&#N;".
        SaveWithReferences,
        // "UTF-8に変換して保存": convert the document to UTF-8, then save.
        ConvertToUtf8,
        // "キャンセル" (or Esc): do not save.
        Cancel,
    };
    struct ReferenceAnswer
    {
        ReferenceChoice choice = ReferenceChoice::Cancel;
        // "この文書では次から確認しない" was checked when the dialog closed.
        bool dontAskAgain = false;

        bool operator==(const ReferenceAnswer &other) const = default;
    };

    // Lists the characters that a save in encodingName ("Shift_JIS") would write as references
    // (each with its line, code point and reference) and asks what to do.
    virtual ReferenceAnswer referenceChoice(const QList<ReferencedCharacter> &characters,
                                            const QString &encodingName) = 0;
};

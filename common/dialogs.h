#pragma once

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
};

#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <variant>

// The questions, warnings and choices that the programs' logic asks the user through. The real
// programs show Qt dialogs (QtDialogs); tests answer from a script (ScriptedDialogs).
class Dialogs
{
public:
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class Icon { None, Question, Warning, Information };

    virtual ~Dialogs() = default;

    // A modal message box with the exact text; an empty title shows the program's name.
    virtual Answer message(const QString &text, Buttons buttons, Icon icon = Icon::None,
                           const QString &title = {}) = 0;

    // A file to open or to save to; empty when the user cancels. filter is in the form
    // "Htm|*.Htm;*.Html" (description, bar, patterns separated by ";").
    virtual QString openFileName(const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(const QString &folder, const QString &filter) = 0;

    // A colour value &H00BBGGRR chosen starting from initial; empty when the user cancels.
    virtual std::optional<qint32> color(qint32 initial) = 0;
};

// Answers from a script, in order, and records every message it was shown. A question asked
// with no answer left in the script is answered Cancel (or nothing, for file and colour
// choices), so a test that forgets one sees the command end rather than hang.
class ScriptedDialogs : public Dialogs
{
public:
    using Reply = std::variant<Answer, QString, qint32>;

    void push(Reply reply) { m_replies.push_back(std::move(reply)); }
    int pending() const { return static_cast<int>(m_replies.size()); }

    // Every message text shown, in order, and the titles they had.
    QStringList messages;
    QStringList titles;
    // Every file-dialog folder and filter asked with.
    QStringList fileRequests;

    Answer message(const QString &text, Buttons buttons, Icon icon = Icon::None,
                   const QString &title = {}) override;
    QString openFileName(const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &folder, const QString &filter) override;
    std::optional<qint32> color(qint32 initial) override;

private:
    // Takes the next reply; its value when it is a T (a reply of another kind is used up too).
    template <typename T> std::optional<T> take();
    std::deque<Reply> m_replies;
};

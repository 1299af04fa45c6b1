#pragma once

#include "common/dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <variant>

// Answers from a script, in order, and records every message it was shown. A question asked
// with no answer left in the script is answered Cancel (or nothing, for file and colour
// choices), so a test that forgets one sees the command end rather than hang.
class ScriptedDialogs : public Dialogs
{
public:
    using Reply = std::variant<Answer, QString, qint32, ReferenceAnswer>;

    void push(Reply reply) { m_replies.push_back(std::move(reply)); }
    int pending() const { return static_cast<int>(m_replies.size()); }

    // Every message text shown, in order, and the titles they had.
    QStringList messages;
    QStringList titles;
    // The button each message offered for Enter.
    QList<Answer> defaults;
    // Every file-dialog folder and filter asked with.
    QStringList fileRequests;
    // Every list of characters asked about, and the encoding named with it.
    QList<QList<ReferencedCharacter>> referenceLists;
    QStringList referenceEncodings;

    Answer message(const QString &text, Buttons buttons, Icon icon = Icon::None, const QString &title = {},
                   Answer defaultAnswer = Answer::Yes) override;
    QString openFileName(const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &folder, const QString &filter) override;
    std::optional<qint32> color(qint32 initial) override;
    // Cancel, the box unchecked, when the script holds no ReferenceAnswer.
    ReferenceAnswer referenceChoice(const QList<ReferencedCharacter> &characters,
                                    const QString &encodingName) override;

private:
    // Takes the next reply; its value when it is a T (a reply of another kind is used up too).
    template <typename T> std::optional<T> take();
    std::deque<Reply> m_replies;
};

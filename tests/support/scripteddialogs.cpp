/*
 * Questions draw their replies from the front of one shared queue through take(), so a test must
 * push them in the order the code will ask. All but color() record what they were asked before
 * drawing.
 */
#include "tests/support/scripteddialogs.h"

template <typename T> std::optional<T> ScriptedDialogs::take()
{
    if (m_replies.empty())
        return std::nullopt;
    std::optional<T> value;
    if (const T *held = std::get_if<T>(&m_replies.front()))
        value = *held;
    m_replies.pop_front();
    return value;
}

Dialogs::Answer ScriptedDialogs::message(const QString &text, Buttons buttons, Icon, const QString &title,
                                         Answer defaultAnswer)
{
    messages << text;
    titles << title;
    defaults << defaultAnswer;
    if (const std::optional<Answer> answer = take<Answer>())
        return *answer;
    // An unscripted Ok box is answered Ok; any other falls to Cancel, not to defaultAnswer, which
    // is only recorded.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

QString ScriptedDialogs::openFileName(const QString &folder, const QString &filter)
{
    fileRequests << folder + u'|' + filter;
    return take<QString>().value_or(QString());
}

QString ScriptedDialogs::saveFileName(const QString &folder, const QString &filter)
{
    // Save requests land in fileRequests beside the open ones, with nothing to tell them apart.
    return openFileName(folder, filter);
}

std::optional<qint32> ScriptedDialogs::color(qint32)
{
    return take<qint32>();
}

Dialogs::ReferenceAnswer ScriptedDialogs::referenceChoice(const QList<ReferencedCharacter> &characters,
                                                          const QString &encodingName)
{
    referenceLists << characters;
    referenceEncodings << encodingName;
    return take<ReferenceAnswer>().value_or(ReferenceAnswer());
}

/*
 * Answers the programs' questions from a queue of prepared replies and records what was asked.
 * Each question here takes one reply from the front, so the script must follow the order of the
 * questions. A reply of the wrong kind is used up too, and the question then gets its fallback, as
 * it does when the queue is empty.
 */
#include "dialogs.h"

std::optional<ScriptedDialogs::Reply> ScriptedDialogs::next()
{
    if (m_replies.empty())
        return std::nullopt;
    Reply reply = m_replies.front();
    m_replies.pop_front();
    return reply;
}

Dialogs::Answer ScriptedDialogs::message(const QString &text, Buttons buttons, Icon, const QString &title)
{
    messages << text;
    titles << title;
    const std::optional<Reply> reply = next();
    if (reply && std::holds_alternative<Answer>(*reply))
        return std::get<Answer>(*reply);
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

QString ScriptedDialogs::openFileName(const QString &folder, const QString &filter)
{
    fileRequests << folder + u'|' + filter;
    const std::optional<Reply> reply = next();
    return reply && std::holds_alternative<QString>(*reply) ? std::get<QString>(*reply) : QString();
}

QString ScriptedDialogs::saveFileName(const QString &folder, const QString &filter)
{
    // Save requests share the record and the queue with open requests.
    return openFileName(folder, filter);
}

std::optional<qint32> ScriptedDialogs::color(qint32)
{
    const std::optional<Reply> reply = next();
    if (reply && std::holds_alternative<qint32>(*reply))
        return std::get<qint32>(*reply);
    return std::nullopt;
}

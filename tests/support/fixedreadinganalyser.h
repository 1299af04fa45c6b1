#pragma once

#include "inkwell/ruby/readinganalyser.h"

#include <QHash>
#include <QList>
#include <QPair>

// An analyser with a fixed word list: it cuts text at the longest listed word from the left, and
// any other character is a word of its own without a reading.
class FixedReadingAnalyser : public ReadingAnalyser
{
public:
    FixedReadingAnalyser(QList<QPair<QString, QString>> words, QHash<QString, QStringList> characters = {},
                         QString reason = {})
        : m_words(std::move(words)), m_characters(std::move(characters)), m_reason(std::move(reason))
    {}

    QString unavailableReason() const override { return m_reason; }

    QList<ReadingWord> words(const QString &text) override
    {
        ++analyses;
        QList<ReadingWord> out;
        for (qsizetype i = 0; i < text.size();) {
            const QPair<QString, QString> *best = nullptr;
            for (const auto &word : m_words) {
                if (QStringView(text).sliced(i).startsWith(word.first) &&
                    (!best || word.first.size() > best->first.size()))
                    best = &word;
            }
            if (best) {
                out.append({best->first, best->second});
                i += best->first.size();
            } else {
                out.append({text.mid(i, 1), QString()});
                ++i;
            }
        }
        return out;
    }

    QStringList characterReadings(const QString &character) override { return m_characters.value(character); }

    // How often words() was asked.
    int analyses = 0;

private:
    QList<QPair<QString, QString>> m_words;
    QHash<QString, QStringList> m_characters;
    QString m_reason;
};

#pragma once

#include "inkwell/ruby/readinganalyser.h"

// The analyser without a dictionary: it cuts text where kanji meet other characters, so that
// each run of kanji is a word to give a reading to, and suggests no reading.
// "日本語の漢字を読む" -> "日本語", "の", "漢字", "を", "読", "む".
class ScriptRunAnalyser : public ReadingAnalyser
{
public:
    // reason: what unavailableReason says.
    explicit ScriptRunAnalyser(const QString &reason) : m_reason(reason) {}

    QString unavailableReason() const override { return m_reason; }
    QList<ReadingWord> words(const QString &text) override;
    QStringList characterReadings(const QString &) override { return {}; }

private:
    QString m_reason;
};

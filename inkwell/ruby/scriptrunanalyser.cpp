/*
 * Turns each run that KanjiRuns finds into a word with an empty reading.
 */
#include "inkwell/ruby/scriptrunanalyser.h"

#include "inkwell/ruby/rubycode.h"

QList<ReadingWord> ScriptRunAnalyser::words(const QString &text)
{
    QList<ReadingWord> words;
    for (const KanjiRun &run : KanjiRuns(text))
        words.append({text.mid(run.start, run.length), QString()});
    return words;
}

/*
 * Chooses the reading analyser once and shares it. The settings text becomes a list of folders,
 * MecabAnalyser::open tries them in order, and a null result leads to a ScriptRunAnalyser given
 * the message for that case.
 */
#include "inkwell/ruby/readinganalyser.h"

#include "inkwell/ruby/mecabdictionary.h"
#include "inkwell/ruby/scriptrunanalyser.h"

#ifdef QUILL_HAVE_MECAB
#include "inkwell/ruby/mecabanalyser.h"
#endif

#include <QFile>
#include <QFileInfo>

#include <memory>

const QString kNoAnalyserBuilt =
    QStringLiteral("この Inkwell は形態素解析 (MeCab) "
                   "なしで作られているため、読みの候補は出ません。読みを入力してください。");
const QString kNoAnalyserDictionary =
    QStringLiteral("MeCab の辞書 (mecab-ipadic-utf8) が見つからないため、読みの候補は出ません。"
                   "読みを入力してください。");

namespace {

std::unique_ptr<ReadingAnalyser> makeSystemAnalyser()
{
#ifdef QUILL_HAVE_MECAB
    QFile mecabrc(QString::fromLatin1(kMecabrcPath));
    // A settings file that can't be opened counts as empty, so the fixed folders are still tried.
    const QString settings =
        mecabrc.open(QIODevice::ReadOnly) ? QString::fromUtf8(mecabrc.readAll()) : QString();
    const QStringList folders = MecabDictionaryFolders(settings, QFileInfo(mecabrc.fileName()).absolutePath(),
                                                       QStringLiteral(QUILL_MECAB_LIBRARY_DICDIR));
    if (std::unique_ptr<MecabAnalyser> mecab = MecabAnalyser::open(folders))
        return mecab;
    return std::make_unique<ScriptRunAnalyser>(kNoAnalyserDictionary);
#else
    return std::make_unique<ScriptRunAnalyser>(kNoAnalyserBuilt);
#endif
}

} // namespace

ReadingAnalyser &SystemReadingAnalyser()
{
    // The choice is made once: a dictionary installed while the program runs is not picked up
    // until the next start.
    static const std::unique_ptr<ReadingAnalyser> analyser = makeSystemAnalyser();
    return *analyser;
}

#include "inkwell/ruby/mecabanalyser.h"

#include <mecab.h>

#include <QByteArray>

#include <vector>

namespace {

// The reading is the eighth field of a word's features in the IPA layout:
// "名詞,一般,*,*,*,*,漢字,カンジ,カンジ".
constexpr int kReadingField = 7;

bool isKatakana(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c.unicode() < 0x30A1 || c.unicode() > 0x30FE)
            return false;
    }
    return true;
}

// The reading among a node's features; empty when it has none in katakana (unknown words).
QString readingOf(const MeCab::Node *node)
{
    const QStringList fields = QString::fromUtf8(node->feature).split(u',');
    const QString reading = fields.value(kReadingField);
    return isKatakana(reading) ? reading : QString();
}

bool isUtf8(const char *charset)
{
    const QByteArray name = QByteArray(charset).toLower();
    return name == "utf-8" || name == "utf8";
}

} // namespace

MecabAnalyser::~MecabAnalyser()
{
    // The lattice and the tagger belong to the model: they go first.
    m_lattice.reset();
    m_tagger.reset();
    m_model.reset();
}

std::unique_ptr<MecabAnalyser> MecabAnalyser::open(const QStringList &folders)
{
    for (const QString &folder : folders) {
        // An empty settings file instead of ~/.mecabrc or /etc/mecabrc: the dictionary is ours to
        // choose. The arguments go as a list, so a folder with blanks stays one argument.
        QByteArray dictionary = folder.toLocal8Bit();
        QByteArray arguments[] = {"Inkwell", "--rcfile=/dev/null", "--dicdir=" + dictionary};
        std::vector<char *> argv;
        for (QByteArray &argument : arguments)
            argv.push_back(argument.data());
        std::unique_ptr<MeCab::Model> model(MeCab::createModel(int(argv.size()), argv.data()));
        if (!model || !model->dictionary_info() || !isUtf8(model->dictionary_info()->charset))
            continue;
        std::unique_ptr<MecabAnalyser> analyser(new MecabAnalyser);
        analyser->m_folder = folder;
        analyser->m_tagger.reset(model->createTagger());
        analyser->m_lattice.reset(model->createLattice());
        analyser->m_model = std::move(model);
        if (!analyser->m_tagger || !analyser->m_lattice)
            continue;
        // A dictionary of another layout keeps its reading elsewhere.
        const QList<ReadingWord> probe = analyser->words(QStringLiteral("漢字"));
        if (probe != QList<ReadingWord>{{QStringLiteral("漢字"), QStringLiteral("カンジ")}})
            continue;
        return analyser;
    }
    return nullptr;
}

QList<ReadingWord> MecabAnalyser::words(const QString &text)
{
    // MeCab reads a C string of UTF-8: a NUL would end it, and a lone surrogate (a byte the
    // document's encoding could not read) has no UTF-8 form. Both stand as words of their own.
    QList<ReadingWord> words;
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end > start)
            words.append(wordsOfClean(text.mid(start, end - start)));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || c.isNull()) {
            flush(i);
            words.append({QString(c), QString()});
            start = i + 1;
        }
    }
    flush(text.size());
    return words;
}

QList<ReadingWord> MecabAnalyser::wordsOfClean(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    m_lattice->set_sentence(bytes.constData(), size_t(bytes.size()));
    if (!m_tagger->parse(m_lattice.get()))
        return {{text, QString()}};
    QList<ReadingWord> words;
    qsizetype done = 0;
    for (const MeCab::Node *node = m_lattice->bos_node(); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        // Blanks and line breaks before a word are not part of it; they are kept as a word.
        const qsizetype at = node->surface - bytes.constData();
        if (at > done)
            words.append({QString::fromUtf8(bytes.constData() + done, at - done), QString()});
        words.append({QString::fromUtf8(node->surface, node->length), readingOf(node)});
        done = at + node->length;
    }
    if (done < bytes.size())
        words.append({QString::fromUtf8(bytes.constData() + done, bytes.size() - done), QString()});

    // Every character must come back as it was; should MeCab ever drop or change one, the text
    // stays whole rather than lose it.
    QString joined;
    for (const ReadingWord &word : words)
        joined += word.surface;
    if (joined != text)
        return {{text, QString()}};
    return words;
}

QStringList MecabAnalyser::characterReadings(const QString &character)
{
    if (const auto known = m_characterReadings.constFind(character); known != m_characterReadings.cend())
        return *known;
    QStringList readings;
    const QByteArray bytes = character.toUtf8();
    m_lattice->set_sentence(bytes.constData(), size_t(bytes.size()));
    if (!bytes.isEmpty() && !bytes.contains('\0') && m_tagger->parse(m_lattice.get())) {
        // The best word first, then every other dictionary word of exactly this character.
        auto add = [&readings, &bytes](const MeCab::Node *node) {
            if (node->length != bytes.size())
                return;
            const QString reading = readingOf(node);
            if (!reading.isEmpty() && !readings.contains(reading))
                readings.append(reading);
        };
        if (const MeCab::Node *best = m_lattice->bos_node()->next)
            add(best);
        for (const MeCab::Node *node = m_lattice->begin_nodes(0); node; node = node->bnext)
            add(node);
    }
    m_characterReadings.insert(character, readings);
    return readings;
}

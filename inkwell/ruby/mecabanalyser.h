#pragma once

#include "inkwell/ruby/readinganalyser.h"

#include <QHash>

#include <memory>

namespace MeCab {
class Lattice;
class Model;
class Tagger;
} // namespace MeCab

// Words and readings from the MeCab library over a dictionary of the IPA layout in UTF-8.
class MecabAnalyser : public ReadingAnalyser
{
public:
    ~MecabAnalyser() override;

    // The analyser over the first of folders that holds a dictionary MeCab can load, in UTF-8 and
    // of the IPA layout (漢字 read カンジ); nothing when none does. The user's and the system's
    // MeCab settings files are not read, so neither can point the analyser elsewhere.
    static std::unique_ptr<MecabAnalyser> open(const QStringList &folders);

    // The dictionary folder in use.
    QString folder() const { return m_folder; }

    QString unavailableReason() const override { return QString(); }
    QList<ReadingWord> words(const QString &text) override;
    QStringList characterReadings(const QString &character) override;

private:
    MecabAnalyser() = default;
    // The words of a text that holds neither a lone surrogate nor a NUL.
    QList<ReadingWord> wordsOfClean(const QString &text);

    QString m_folder;
    std::unique_ptr<MeCab::Model> m_model;
    std::unique_ptr<MeCab::Tagger> m_tagger;
    std::unique_ptr<MeCab::Lattice> m_lattice;
    QHash<QString, QStringList> m_characterReadings;
};

#pragma once

#include "common/profilefile.h"

#include <QHash>
#include <QString>
#include <QStringList>

class Dialogs;

// What a missing dictionary value reads as in Inkwell: it holds no number, so a missing count
// gives no entries, and a missing entry shows as this text.
inline const QString kNoEntry = QStringLiteral("no ent");

// The largest dictionary file the popups read. A bigger one is refused whole: reading and
// listing it would keep the editor busy for longer than anyone waits.
inline constexpr qint64 kDictionaryFileLimit = 16 * 1024 * 1024;
// Shown once for each version of a refused file; %1 is its path.
inline const QString kDictionaryTooLarge = QStringLiteral("辞書ファイルが大きすぎるため読み込みません。\n%1");

// Reads the dictionaries for the popups. A profile file is parsed again only when it changed on
// disk since the last reading, so that the editor's changes show at the next opening while
// repeated openings stay quick. A file larger than kDictionaryFileLimit reads as missing, and
// the user is told so once for each version of it.
class DictionaryCache
{
public:
    explicit DictionaryCache(Dialogs &dialogs) : m_dialogs(dialogs) {}

    // Every line of the tag list; empty when the file is missing or refused.
    QStringList tagList(const QString &path);
    // Keys "1".."mem" of the section in the popups' order (EntryLess); empty when the file, the
    // section or "mem" is missing. Kept with the parsed file, so that opening a popup again on
    // an unchanged file neither reads nor sorts the entries again.
    QStringList sectionEntries(const QString &path, const QString &section);
    // The directory of the file ("propsstr" of "main"), "no ent" when missing.
    QString directory(const QString &path);

private:
    struct Cached
    {
        QByteArray stamp;
        ProfileFile file;
        // Sorted entries by section name as asked.
        QHash<QString, QStringList> sections;
    };

    Cached *file(const QString &path);
    // True when the file of that stamp may be read; says why not once per stamp.
    bool acceptSize(const QString &path, const QByteArray &stamp, qint64 size);

    Dialogs &m_dialogs;
    QHash<QString, Cached> m_files;
    // The stamp of each file last refused, so that it is reported once.
    QHash<QString, QByteArray> m_refused;
};

#pragma once

#include "common/profilefile.h"

#include <QHash>
#include <QString>
#include <QStringList>

// What a missing dictionary value reads as in Inkwell: it holds no number, so a missing count
// gives no entries, and a missing entry shows as this text.
inline const QString kNoEntry = QStringLiteral("no ent");

// Reads the attribute and value dictionaries for the popups. A file is parsed again only when
// it changed on disk since the last reading, so that the editor's changes show at the next
// opening while repeated openings stay quick.
class DictionaryCache
{
public:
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

    QHash<QString, Cached> m_files;
};

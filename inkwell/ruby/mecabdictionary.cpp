/*
 * Builds the candidate list from its arguments alone and never looks at the disk, so a listed
 * folder may not exist.
 */
#include "inkwell/ruby/mecabdictionary.h"

namespace {

const QString kDebianFolder = QStringLiteral("/var/lib/mecab/dic/ipadic-utf8");

} // namespace

QStringList MecabDictionaryFolders(const QString &mecabrcText, const QString &mecabrcFolder,
                                   const QString &libraryFolder)
{
    QStringList folders{kDebianFolder};
    auto add = [&folders](const QString &folder) {
        if (!folder.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    };
    for (QString line : mecabrcText.split(u'\n')) {
        // ";" and "#" start comments; the key and its value are trimmed around "=".
        line = line.trimmed();
        if (line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || line.left(equals).trimmed() != QStringLiteral("dicdir"))
            continue;
        QString folder = line.mid(equals + 1).trimmed();
        // Expanded before add, so the duplicate check sees the final path: with "/etc",
        // "$(rcpath)/dic" becomes "/etc/dic".
        folder.replace(QStringLiteral("$(rcpath)"), mecabrcFolder);
        add(folder);
    }
    // Tested before joining, since the suffix would turn an empty folder into "/ipadic-utf8",
    // which add accepts.
    if (!libraryFolder.isEmpty())
        add(libraryFolder + QStringLiteral("/ipadic-utf8"));
    return folders;
}

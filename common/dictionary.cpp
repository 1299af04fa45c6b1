/*
 * Reads and writes the files of a dictionary slot: a tag list with one entry to a line, and
 * profile files whose sections hold a count and numbered entries. Reading is lenient, as a file
 * that cannot be read gives an empty list. WriteSection changes the loaded file in memory and
 * saves it once, so the directory and the section reach the disk together.
 */
#include "dictionary.h"

#include "filehandling.h"
#include "numerictext.h"
#include "profilefile.h"
#include "textlines.h"

#include <QFileInfo>

DictionaryFiles DictionaryFilesForSlot(const QString &programFolder, int slot)
{
    if (slot < 1 || slot > kDictionarySlotCount)
        return {programFolder, programFolder, programFolder};
    const QString n = QString::number(slot);
    return {programFolder + QStringLiteral("/Tag") + n + QStringLiteral(".dat"),
            programFolder + QStringLiteral("/Tagprop") + n + QStringLiteral(".dat"),
            programFolder + QStringLiteral("/PrpValue") + n + QStringLiteral(".dat")};
}

QStringList ReadTagList(const QString &path)
{
    // Turns away the folder path that a slot outside 1 to 5 gives, as well as a missing file.
    if (!QFileInfo(path).isFile())
        return {};
    const TextFileRead read = ReadAllText(path);
    if (!read.ok)
        return {};
    return SplitLines(read.content.text);
}

bool WriteTagList(const QString &path, const QStringList &entries, QString *error)
{
    // Keep a UTF-8 list UTF-8, and the CP932 codes of a CP932 one; a new list is CP932.
    DecodedText existing;
    QByteArray bytes;
    QString ignored;
    if (QFileInfo(path).isFile() && ReadFileBytes(path, &bytes, &ignored))
        existing = DecodeText(bytes);
    return WriteFileAtomically(path, EncodeText(JoinLines(entries), existing.encoding, existing.cp932),
                               error ? error : &ignored);
}

qint64 SectionEntryCount(const ProfileFile &file, const QString &section, const QString &defaultText)
{
    // The default stands in for a missing count too, and is then itself read as a number.
    return CountValue(file.value(section, kCountKey, defaultText));
}

QStringList ReadSectionEntries(const ProfileFile &file, const QString &section, const QString &defaultText)
{
    // A damaged count must not make a list of millions of missing entries.
    const qint64 count = qMin(SectionEntryCount(file, section, defaultText), file.lines().size() + 1024);
    // In a file of 40 lines a count of 5000000 is cut to 1064, while a count of 3 stays 3.
    return file.numberedValues(section, count, defaultText);
}

QStringList ReadSectionEntries(const QString &path, const QString &section, const QString &defaultText)
{
    ProfileFile file;
    if (!file.load(path))
        return {};
    return ReadSectionEntries(file, section, defaultText);
}

QString ReadDirectory(const QString &path, const QString &defaultText)
{
    return ProfileRead(kDirectorySection, kDirectoryKey, path, defaultText);
}

bool DirectoryHasName(const QString &directory, const QString &name)
{
    // An empty name is found in every directory, since the empty text stands in any text.
    return directory.contains(name, Qt::CaseInsensitive);
}

bool WriteSection(const QString &path, const QString &directory, const QString &section,
                  const QStringList &entries, QString *error)
{
    ProfileFile file;
    // A failed load must end here: saving after it would replace the file with little more than
    // this one section.
    if (!file.load(path, error))
        return false;
    file.setValue(kDirectorySection, kDirectoryKey, directory);
    // The count is what hides leftover keys: when a list shrinks from 5 entries to 3, readers stop
    // at 3 although "4" and "5" are still there.
    file.setValue(section, kCountKey, QString::number(entries.size()));
    file.setNumberedValues(section, entries);
    return file.save(path, error);
}

#pragma once

#include <QString>
#include <QStringList>

class ProfileFile;

// The three files of a dictionary slot. Slot 0 (no assistance) names the program folder
// itself for all three, so every lookup finds nothing.
struct DictionaryFiles
{
    QString tagList;
    QString attributes;
    QString values;
};

inline constexpr int kDictionarySlotCount = 5;

// Paths of slot 1..5 ("/Tag1.dat", "/Tagprop1.dat", "/PrpValue1.dat", ...) in programFolder.
DictionaryFiles DictionaryFilesForSlot(const QString &programFolder, int slot);

// Every line of a tag list, unchanged; a missing or unreadable file gives no entries.
QStringList ReadTagList(const QString &path);

// Replaces the tag list with the entries, each followed by CR LF, atomically.
bool WriteTagList(const QString &path, const QStringList &entries, QString *error = nullptr);

// The entry count of a section: its "mem" value with the fraction dropped; 0 when missing
// or not a number.
qint64 SectionEntryCount(const ProfileFile &file, const QString &section, const QString &defaultText);

// Keys "1".."mem" of the section, in key order; a missing key reads as defaultText.
QStringList ReadSectionEntries(const ProfileFile &file, const QString &section, const QString &defaultText);
QStringList ReadSectionEntries(const QString &path, const QString &section, const QString &defaultText);

// The directory of a dictionary: "propsstr" of section "main".
QString ReadDirectory(const QString &path, const QString &defaultText);

// True when name stands anywhere in the directory, case-blind (".TABLE.TD" holds "td").
bool DirectoryHasName(const QString &directory, const QString &name);

// Writes the directory, the section's "mem" and keys "1".."mem" in one atomic rewrite; keys
// above the count stay in the file.
bool WriteSection(const QString &path, const QString &directory, const QString &section,
                  const QStringList &entries, QString *error = nullptr);

// The section and key names of the directory.
inline const QString kDirectorySection = QStringLiteral("main");
inline const QString kDirectoryKey = QStringLiteral("propsstr");
inline const QString kCountKey = QStringLiteral("mem");

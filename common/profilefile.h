#pragma once

#include "codec.h"

#include <QString>
#include <QStringList>

// A profile file ("[section]" lines followed by "key=value" lines) held in memory, so that a
// whole section can be read or written with one pass over the file. Section and key names
// match without regard to case; a value is the text after the first "=", blanks trimmed and
// one pair of enclosing quotes (single or double) removed. Lines it does not change are kept
// as they were.
class ProfileFile
{
public:
    // Loads the file; a missing file reads as empty. False (with error) when it exists but
    // cannot be read.
    bool load(const QString &path, QString *error = nullptr);

    // Parses text already in memory.
    void setText(const QString &text);

    // The value, or defaultText when the section or key is missing.
    QString value(const QString &section, const QString &key, const QString &defaultText) const;

    // The values of keys "1".."count" of the section, in key order, found in one pass over the
    // section; each is what value() gives for that key (a missing key reads as defaultText).
    QStringList numberedValues(const QString &section, qint64 count, const QString &defaultText) const;

    // Replaces the key's value, or adds the key at the end of its section, or adds the section
    // at the end of the file.
    void setValue(const QString &section, const QString &key, const QString &value);

    // Sets keys "1".."n" of the section to values, in one pass over the section: the same lines
    // as setValue for each key in turn, without looking each key up again.
    void setNumberedValues(const QString &section, const QStringList &values);

    // Writes the file atomically, every line followed by CR LF, in the encoding and with the
    // CP932 codes it was read in.
    bool save(const QString &path, QString *error = nullptr) const;

    QStringList lines() const { return m_lines; }

private:
    // Index of the section's header line, or -1.
    qsizetype findSection(const QString &section) const;
    // Index of the key's line in the section starting after header, or -1.
    qsizetype findKey(qsizetype header, const QString &key) const;
    // Index after the section's last key line (before trailing blank lines).
    qsizetype sectionInsertPoint(qsizetype header) const;

    QStringList m_lines;
    TextEncoding m_encoding = TextEncoding::Cp932;
    Cp932Choices m_cp932;
};

// One value of a profile file, or defaultText ("no ent" in Inkwell, empty in Lexitor) when the
// file, section or key is missing. Values are read whole.
QString ProfileRead(const QString &section, const QString &key, const QString &path,
                    const QString &defaultText);

// Writes one value, creating the key, section and file as needed. False (with error) when the
// file could not be written; it is then as it was.
bool ProfileWrite(const QString &section, const QString &key, const QString &value, const QString &path,
                  QString *error = nullptr);

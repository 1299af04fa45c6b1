#pragma once

#include "codec.h"

#include <QByteArray>
#include <QString>

// The first of folder/0name, folder/1name, ... that names no existing file; empty when the
// folder does not exist. Creates nothing.
QString NextFreeName(const QString &folder, const QString &fileName);

// Trims blanks from both ends of name (in place); true when its last four characters are
// ".htm" or "html" in any case: "a.HTML", "a.shtml" yes; "a.htmx", "ahtm" no.
bool IsHtmlName(QString &name);

// Trims name in place; true when its last four characters, case-blind, stand anywhere in
// ".jpg.gif.bmp.tif.jpeg.jif.png.raw.wmf" (so ".jpe" counts, ".tiff" does not).
bool IsImageName(QString &name);

// The result of reading a file: its text and encoding, or the reason it could not be read.
struct TextFileRead
{
    bool ok = false;
    DecodedText content;
    QString error;
};

// Reads a whole text file exactly as stored (line breaks kept, nothing trimmed).
TextFileRead ReadAllText(const QString &path);

// The contents of a file, or the reason it could not be read. A folder is not a file.
bool ReadFileBytes(const QString &path, QByteArray *bytes, QString *error);

// Replaces the file with bytes atomically (SafeWriteFile with the usual options: a replaced
// file keeps its mode, owner and group; a link at path is followed, and the file it leads to is
// replaced). On failure the file is as it was and error holds the system's reason.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

// The text followed by one CR LF, encoded, as every text file of the programs is written.
QByteArray TextFileBytes(const QString &text, TextEncoding encoding);

// The name under which the file system lists the entry a path names; empty when there is none.
QString ListedName(const QString &path);

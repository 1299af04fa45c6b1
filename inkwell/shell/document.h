#pragma once

#include "common/codec.h"

#include <QByteArray>
#include <QString>

// The text a new document gets when there is no usable template: eleven lines, each ended by
// CR LF.
QString NewHtmlText();

// The path of a sibling of path: its last component replaced by name, the folder part kept
// exactly as it is. ("/a/b.htm", "x") -> "/a/x"; ("/b.htm", "x") -> "/x".
QString SiblingPath(const QString &path, const QString &name);

// Names of the files kept beside a document, formed from the document's listed file name.
QString WorkingCopyName(const QString &documentName);
QString BackupName(const QString &documentName);

// The box position of an offset that counts each line break as the two characters CR LF.
// ("ab\ncd", 4) -> 3; an offset inside a break or past the end is clamped to the text.
int BoxPositionOfOffset(const QString &boxText, int offset);

// The settings the main window keeps across runs, with their defaults.
struct MainWindowSettings
{
    // The dictionary slot 0..5.
    int asistmode = 1;
    // Whether dropped text may move by mouse.
    bool dragmode = true;
    // Font size of the source box in points.
    double font = 9;
};

// Reads the stored texts; a missing or malformed value takes its default. An empty "asistmode"
// means "no assistance" (slot 0), the value stored when no slot was ticked.
MainWindowSettings ParseMainWindowSettings(const QString &asistmode, const QString &dragmode,
                                           const QString &font);

// The stored form of a font size: decimal text, up to four decimals. 9 -> "9"; 10.5 -> "10.5".
QString FontSizeText(double points);

// The result of one file step: ok, or the reason it failed.
struct FileStep
{
    bool ok = true;
    QString file;
    QString error;
};

// Keeps the document's current content as the backup copy, then replaces the document with the
// working copy. Each file is replaced atomically, so a failure leaves the document as it was
// (and the backup copy either as it was or holding the document's current content). A document
// that no longer exists has nothing to keep, and is written without touching the backup copy.
FileStep OverwriteDocumentFromWorkingCopy(const QString &workingCopy, const QString &document,
                                          const QString &backup);

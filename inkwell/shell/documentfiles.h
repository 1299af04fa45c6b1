#pragma once

#include <QString>

// The files of one document, decided once when it is opened and used by every later step.
struct DocumentFiles
{
    // The path as the user named it (command line, dialog, recent list).
    QString document;
    // The file the document's symbolic links lead to; the document itself when it is no link.
    // Saving writes it, and the reload check and the lock follow it.
    QString target;
    // The name under which the folder lists the document.
    QString listedName;
    // "mokatmp" + name and "BkMOKA" + name beside the name the user opened.
    QString workingCopy;
    QString backup;
    // The lock that says a run has this document open, in the cache's "locks" folder.
    QString lock;
    // The folder in the user's cache for a working copy that cannot lie beside the document.
    QString cacheFolder;

    bool isLink() const { return target != document; }
    bool operator==(const DocumentFiles &) const = default;
};

// The files of the document at path. cacheRoot is the program's cache folder (the lock and the
// fallback working copy live below it, under a name made from the target's absolute path, so that
// every link to one file shares them). error, when the links lead nowhere (a loop, a link to
// nothing), says so, and nothing should be opened.
DocumentFiles FilesOfDocument(const QString &path, const QString &cacheRoot, QString *error = nullptr);

// The program's cache folder: $XDG_CACHE_HOME/Quillpad.
QString ProgramCacheFolder();

// The path of a sibling of path: its last component replaced by name, the folder part kept
// exactly as it is. ("/a/b.htm", "x") -> "/a/x"; ("/b.htm", "x") -> "/x".
QString SiblingPath(const QString &path, const QString &name);

// Names of the files kept beside a document, formed from the document's listed file name.
QString WorkingCopyName(const QString &documentName);
QString BackupName(const QString &documentName);

#pragma once

#include <QByteArray>
#include <QString>

// How SafeWriteFile treats the file it replaces.
struct SafeWriteOptions
{
    // The file whose permission bits the written file takes (the document, for its working copy
    // and backup), never more open than that file. Empty: a regular file that is replaced keeps
    // its own mode, owner and group (owner and group where the process may set them), and a new
    // file gets 0666 less the umask.
    QString modeFrom;
    // A regular file with more than one hard link is rewritten in place, so that every name sees
    // the new bytes. That is not atomic: only for a document whose backup has been written and
    // synced before. A failure after the first byte changed says in the reason that the document
    // may be partly written and the backup holds the old text; a full disk is found before that.
    bool keepLinks = false;
};

// Replaces the file at path with bytes: a new file in the same folder is created exclusively
// under a hidden name, written, synced and closed, then renamed over path, and the folder is
// synced. Each step is checked; on failure the new file is removed, path is as it was and error
// holds the system's reason. A link at path is replaced by the new file, never written through;
// a folder or other non-regular file at path is an error.
bool SafeWriteFile(const QString &path, const QByteArray &bytes, const SafeWriteOptions &options,
                   QString *error);

// Deletes path when it is a regular file; true when it was deleted or nothing is there. A link
// (not its target), a folder or anything else is left alone and false comes back with the reason.
bool RemoveRegularFile(const QString &path, QString *error);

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
    // A symbolic link at path is followed to the file it leads to, which is then replaced (in its
    // own folder), and the link stays a link: for the document and for the files of the user's
    // own folders (dictionaries, settings), which the user may have linked elsewhere. Off, a link
    // at path is replaced by the new file: for the working copy and the backup beside a
    // document, names the program makes in a folder others may write to.
    bool followLinks = false;
};

// Where a path's symbolic links lead: the path itself when it is no link or names nothing yet.
struct LinkTarget
{
    bool ok = true;
    QString target;
    // Why the links lead nowhere (a loop, a link to nothing, a hop that cannot be read).
    QString error;
};

// Follows the links of path's last component one hop at a time, each hop relative to the folder
// of the link that names it. A loop or a link whose last target does not exist is an error.
LinkTarget ResolveFileLinks(const QString &path);

// Replaces the file at path with bytes: a new file in the same folder is created exclusively
// under a hidden name, written, synced and closed, then renamed over path, and the folder is
// synced. Each step is checked; on failure the new file is removed, path is as it was and error
// holds the system's reason. A link at path is replaced by the new file, or followed with
// followLinks; a folder or other non-regular file at path is an error. With keepLinks, a file
// whose folder takes no new file is rewritten in place as well.
bool SafeWriteFile(const QString &path, const QByteArray &bytes, const SafeWriteOptions &options,
                   QString *error);

// Deletes path when it is a regular file; true when it was deleted or nothing is there. A link
// (not its target), a folder or anything else is left alone and false comes back with the reason.
bool RemoveRegularFile(const QString &path, QString *error);

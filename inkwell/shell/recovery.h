#pragma once

#include "inkwell/shell/documentfiles.h"

#include "common/codec.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Unsaved work a run left in a document's working copy (it crashed, or was killed).
struct LeftoverWork
{
    // The working copy's bytes, read in the document's encoding once that is known.
    QByteArray bytes;
    // When the working copy was last written.
    QDateTime saved;
};

// What a working copy left beside a document may hold of the user's work, read before opening
// replaces it: only a regular file of this user's own, not empty, written after the document was
// last changed. Anything else (another account's file, one older than the document, an empty one,
// a link) is no work of the user's and is simply replaced.
std::optional<LeftoverWork> FindLeftoverWork(const DocumentFiles &files);

// The leftover work as the box would show it, read in encoding (the document's), when it holds
// edits the document lacks; a final line break, which every working-copy write adds, does not
// count, nor does an empty text.
std::optional<QString> RecoverableText(const LeftoverWork &work, TextEncoding encoding,
                                       const QString &documentText);

// Removes the writer's own temporaries (".name.XXXXXX") that a killed run left beside the
// document and the file its links lead to: regular files of this user's, for the document, its
// working copy and its backup, untouched for at least ten minutes before now. The count removed.
int RemoveStrayTemporaries(const DocumentFiles &files, const QDateTime &now);

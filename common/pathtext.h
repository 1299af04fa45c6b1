#pragma once

#include <QString>

// The path without its last component: "/a/b.htm" -> "/a"; "/a.htm" -> "/"; "/a/" -> "/a";
// "b.htm" -> ""; "" -> "".
QString FolderOfPath(const QString &path);

// A display form of the path that fits in maxLength - 1 CP932 bytes (a double-byte character
// counts two). A path that fits comes back unchanged; a longer one has folders replaced by
// "..." and keeps its file name where it can: "/home/user/documents/site/index.htm" ->
// "/home/.../site/index.htm".
QString ShortenPath(const QString &path, int maxLength);

// The relative path from the folder of the file basePath to the file targetPath, with "/"
// separators: same folder "./a.png", a subfolder "./img/a.png", one level up "../a.png".
// Folder names are compared exactly, as the file system does. Empty when there is none
// (an empty or relative base, or a relative target).
QString MakeRelativePath(const QString &basePath, const QString &targetPath);

#pragma once

#include <QString>
#include <QStringList>

// The system's MeCab settings file, which names the dictionary the system prefers.
inline constexpr char kMecabrcPath[] = "/etc/mecabrc";

// The folders where a MeCab dictionary of UTF-8 text and the IPA layout may be, most likely
// first: Debian's mecab-ipadic-utf8 folder, the folder named by "dicdir" in mecabrcText (the
// system's choice among the installed dictionaries; "$(rcpath)" is mecabrcFolder), and the
// ipadic-utf8 folder under libraryFolder (where the library looks for dictionaries built by
// hand; none when empty). No folder twice.
// "dicdir = /var/lib/mecab/dic/debian" -> "/var/lib/mecab/dic/ipadic-utf8", "/var/lib/mecab/dic/debian".
QStringList MecabDictionaryFolders(const QString &mecabrcText, const QString &mecabrcFolder,
                                   const QString &libraryFolder);

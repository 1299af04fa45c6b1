#pragma once

#include <QByteArray>
#include <QString>

// The caption of the command that file managers offer for HTML files.
inline const QString kContextMenuCaption = QStringLiteral("Quillpadで編集");

// program as one argument of a desktop entry's Exec line: always double-quoted, with the
// characters that mean something inside quotes, "%" and the key file's own escapes escaped.
// "/opt/a b/Inkwell" -> "\"/opt/a b/Inkwell\""; "/x/100%" -> "\"/x/100%%\"".
QString DesktopExecArgument(const QString &program);

// The desktop entry that offers "Quillpadで編集" for HTML files and opens the clicked file with
// program, as UTF-8 with LF line ends. It shows the installed program's icon, is not listed
// among the programs, and claims no default: it only adds itself to what HTML files offer.
QByteArray ContextMenuEntryBytes(const QString &program);

// Where the entry lives: quillpad-edit.desktop in $XDG_DATA_HOME/applications.
QString ContextMenuEntryPath();

// Has the desktop database read folder again (update-desktop-database, when it is installed), so
// that file managers offer or drop the entry at once. False when the program is missing or fails.
bool RefreshDesktopDatabase(const QString &folder);

// Writes the entry for program (on) or removes it, then refreshes the desktop database of its
// folder; true when the entry is now as asked, whether or not the database could be refreshed.
bool SetContextMenu(bool on, const QString &program);
// SetContextMenu for the running program.
bool SetContextMenu(bool on);

// True when the entry is present.
bool HasContextMenu();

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
// program, as UTF-8 with LF line ends.
QByteArray ContextMenuEntryBytes(const QString &program);

// Where the entry lives: quillpad-edit.desktop in $XDG_DATA_HOME/applications.
QString ContextMenuEntryPath();

// Writes the entry for program (on) or removes it; true when the entry is now as asked.
bool SetContextMenu(bool on, const QString &program);
// SetContextMenu for the running program.
bool SetContextMenu(bool on);

// True when the entry is present.
bool HasContextMenu();

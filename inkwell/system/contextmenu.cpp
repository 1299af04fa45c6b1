/*
 * Adds, removes and detects the desktop entry that offers the program for HTML files. The
 * program's path is escaped by DesktopExecArgument, set into the entry's text by
 * ContextMenuEntryBytes and written by SetContextMenu. Nothing is remembered in memory: the file
 * at ContextMenuEntryPath is the only state.
 */
#include "contextmenu.h"

#include "common/filehandling.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The leading slash joins the name to the folder, which is returned without one.
const QString kEntryName = QStringLiteral("/quillpad-edit.desktop");
} // namespace

QString DesktopExecArgument(const QString &program)
{
    // Inside double quotes a backslash escapes '"', '`', '$' and '\'.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    // '%' starts a field code in Exec.
    quoted.replace(u'%', QStringLiteral("%%"));
    // The Exec value is a key-file string, which has escapes of its own, applied last.
    QString value;
    // The backslashes added above are doubled here: /a$b first becomes "/a\$b" and then "/a\\$b".
    // A backslash in the path itself ends up as four.
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        default:
            value += c;
        }
    }
    return value;
}

QByteArray ContextMenuEntryBytes(const QString &program)
{
    // Both values go into one arg() call, which fills the places in a single pass, so a "%1"
    // within the path is not replaced. "%f" has no digit and stays for the file manager to fill.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "MimeType=text/html;\n"
                                         "Exec=%2 %f\n"
                                         "Terminal=false\n"
                                         // Offered for HTML files, not listed among the programs.
                                         "NoDisplay=true\n")
                              .arg(kContextMenuCaption, DesktopExecArgument(program));
    return entry.toUtf8();
}

QString ContextMenuEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + kEntryName;
}

bool SetContextMenu(bool on, const QString &program)
{
    const QString path = ContextMenuEntryPath();
    // An entry that is already absent counts as removed.
    if (!on)
        return !QFileInfo::exists(path) || QFile::remove(path);
    QString error;
    // The folder may not exist yet, so it is made first; if that fails, nothing is written. The
    // error text is not passed on.
    return QDir().mkpath(QFileInfo(path).absolutePath()) &&
           WriteFileAtomically(path, ContextMenuEntryBytes(program), &error);
}

bool SetContextMenu(bool on)
{
    return SetContextMenu(on, QCoreApplication::applicationFilePath());
}

bool HasContextMenu()
{
    // Only presence counts: an entry written for another program path also gives true.
    return QFileInfo(ContextMenuEntryPath()).isFile();
}

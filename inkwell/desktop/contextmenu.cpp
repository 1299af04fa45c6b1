/*
 * Offers this program for HTML files by keeping one desktop entry in the user's applications
 * folder. SetContextMenu either writes the text that ContextMenuEntryBytes builds, with the
 * program path escaped by DesktopExecArgument, or deletes the file, and then has the folder's
 * database refreshed. Nothing is remembered between calls: the file itself is the state, and
 * HasContextMenu looks at it afresh.
 */
#include "inkwell/desktop/contextmenu.h"

#include "common/filehandling.h"
#include "common/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
const QString kEntryName = QStringLiteral("/quillpad-edit.desktop");
const QString kDatabaseTool = QStringLiteral("update-desktop-database");
// The tool reads one folder of entries; it never needs long.
constexpr int kDatabaseToolTimeoutMs = 10000;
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
    // A reader undoes these escapes before it looks at the quotes, so each backslash from the pass
    // above is doubled here: /a$b becomes "/a\$b" there and "/a\\$b" in the file. A backslash in
    // the path itself ends up as four.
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
    // The three values go in with one arg call, which replaces the markers in a single pass, so a
    // "%1" inside the program path is not filled in again. "%f" has no digit and stays, as the
    // field code for the clicked file.
    const QString entry =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Icon=%2\n"
                       "MimeType=text/html;\n"
                       "Exec=%3 %f\n"
                       "Terminal=false\n"
                       // Offered for HTML files, not listed among the programs.
                       "NoDisplay=true\n")
            .arg(kContextMenuCaption, QString::fromUtf8(kInkwellDesktopId), DesktopExecArgument(program));
    return entry.toUtf8();
}

QString ContextMenuEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + kEntryName;
}

bool RefreshDesktopDatabase(const QString &folder)
{
    const QString tool = QStandardPaths::findExecutable(kDatabaseTool);
    if (tool.isEmpty())
        return false;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tool, {folder});
    // This blocks the caller until the tool ends or the time is up. A tool that cannot start or
    // runs too long fails the wait, and the exit code means something only after a normal exit.
    return process.waitForFinished(kDatabaseToolTimeoutMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool SetContextMenu(bool on, const QString &program)
{
    const QString path = ContextMenuEntryPath();
    const QString folder = QFileInfo(path).absolutePath();
    // Removing an entry that is not there counts as done; QFile::remove would report a failure for
    // it.
    if (!on && !QFileInfo::exists(path))
        return true;
    QString error;
    // The folder is made first because the write needs it, and a failed mkpath skips the write.
    const bool done =
        on ? QDir().mkpath(folder) && WriteFileAtomically(path, ContextMenuEntryBytes(program), &error)
           : QFile::remove(path);
    // Only this folder's mime cache changes: no default application is chosen anywhere.
    if (done)
        RefreshDesktopDatabase(folder);
    return done;
}

bool SetContextMenu(bool on)
{
    return SetContextMenu(on, QCoreApplication::applicationFilePath());
}

bool HasContextMenu()
{
    return QFileInfo(ContextMenuEntryPath()).isFile();
}

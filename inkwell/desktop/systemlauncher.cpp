#include "inkwell/desktop/systemlauncher.h"

#include <QDesktopServices>
#include <QProcess>

bool SystemLauncher::startDetached(const QString &program, const QStringList &arguments, qint64 *pid)
{
    // An argument list, never a shell line: blanks and shell characters in a path stay literal.
    return QProcess::startDetached(program, arguments, QString(), pid);
}

bool SystemLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

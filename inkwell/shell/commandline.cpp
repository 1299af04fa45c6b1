#include "inkwell/shell/commandline.h"

#include "common/filehandling.h"
#include "common/pathtext.h"

#include <QDir>

QString CleanCommandLine(const QString &commandLine, const QString &workingFolder)
{
    QString path = commandLine;
    path.remove(u'"');
    if (path.isEmpty())
        return QString();
    // A relative path names a file in the folder the program was started in.
    if (!path.trimmed().startsWith(u'/'))
        path = QDir(workingFolder).absoluteFilePath(path.trimmed());
    QString folder = FolderOfPath(path);
    if (folder == u"/")
        folder.clear(); // the root's own "/" is the separator below
    return folder + u'/' + ListedName(path);
}

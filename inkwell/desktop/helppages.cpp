#include "inkwell/desktop/helppages.h"

#include "common/datafolders.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

QString ProgramPagePath(const QString &name)
{
    const QString path = DataFileToRead(CurrentDataFolders(), name);
    return QFileInfo(path).isFile() ? path : QString();
}

bool OpenProgramPage(const QString &name)
{
    const QString path = ProgramPagePath(name);
    // Handing a missing file to the desktop would make it show an error of its own.
    if (path.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

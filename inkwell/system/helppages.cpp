#include "helppages.h"

#include "common/datafolders.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool OpenProgramPage(const QString &name)
{
    const QString path = DataFileToRead(CurrentDataFolders(), name);
    // Handing a missing file to the desktop would make it show an error of its own.
    if (!QFileInfo(path).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

/*
 * Opens a local document by handing its path to the launcher as a file URL.
 */
#include "inkwell/desktop/programlauncher.h"

bool OpenWithShell(ProgramLauncher &launcher, const QString &path)
{
    return launcher.openUrl(QUrl::fromLocalFile(path));
}

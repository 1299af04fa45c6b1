#include "startup.h"

#include "commandline.h"
#include "q2vmain.h"

#include "windowchrome.h"

#include "common/filehandling.h"

void RunStartProcedure(Q2Vmain &window, const QString &commandLine, const QString &workingFolder)
{
    QString path = CleanCommandLine(commandLine, workingFolder);
    // The display settings (LoadColorSettings) are read here.
    window.Load();
    window.show();
    window.activateWindow();
    // The tag list popup loads here.
    window.chrome()->restoreToolWindows();
    if (path.isEmpty() || !IsHtmlName(path))
        return;
    window.HtmFileOpen(path);
}

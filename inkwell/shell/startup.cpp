#include "inkwell/shell/startup.h"

#include "inkwell/shell/commandline.h"
#include "inkwell/shell/q2vmain.h"

#include "inkwell/shell/windowchrome.h"

#include "common/filehandling.h"

#include <QTimer>

void RunStartProcedure(Q2Vmain &window, const QString &commandLine, const QString &workingFolder)
{
    QString path = CleanCommandLine(commandLine, workingFolder);
    // The display settings (LoadColorSettings) are read here.
    window.Load();
    window.show();
    window.activateWindow();
    if (path.isEmpty() || !IsHtmlName(path)) {
        // The editor shows first; the preview and its start page follow once it has painted.
        QTimer::singleShot(0, &window, &Q2Vmain::showStartPage);
        return;
    }
    // The tag list popup loads here.
    window.chrome()->restoreToolWindows();
    window.HtmFileOpen(path);
}

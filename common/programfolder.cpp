/*
 * Answers one process-wide override folder while it is not empty, and otherwise the folder of the
 * running executable.
 */
#include "programfolder.h"

#include <QCoreApplication>

namespace {

QString &overriddenFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString ProgramFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString &folder)
{
    overriddenFolder() = folder;
}

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Starts other programs and opens documents with the desktop's own choice of program.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    // Starts program with arguments, each reaching it as one argument, without waiting for it;
    // pid receives its process id. False when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments, qint64 *pid) = 0;
    // Opens url with the program the desktop associates with it; false when that failed.
    virtual bool openUrl(const QUrl &url) = 0;
};

// Opens the document at path with the desktop's program for it; false when that failed.
bool OpenWithShell(ProgramLauncher &launcher, const QString &path);

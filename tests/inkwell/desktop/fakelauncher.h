#pragma once

#include "inkwell/desktop/programlauncher.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Records what would be started or opened; the answers are set by the test.
struct FakeLauncher : ProgramLauncher
{
    struct Start
    {
        QString program;
        QStringList arguments;
    };
    QList<Start> starts;
    QList<QUrl> opened;
    bool startWorks = true;
    qint64 nextPid = 100;

    bool startDetached(const QString &program, const QStringList &arguments, qint64 *pid) override
    {
        starts.append({program, arguments});
        if (startWorks)
            *pid = nextPid++;
        return startWorks;
    }
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
};

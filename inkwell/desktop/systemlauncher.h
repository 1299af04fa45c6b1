#pragma once

#include "inkwell/desktop/programlauncher.h"

// Starts real programs and opens documents through the desktop.
class SystemLauncher : public ProgramLauncher
{
public:
    bool startDetached(const QString &program, const QStringList &arguments, qint64 *pid) override;
    bool openUrl(const QUrl &url) override;
};

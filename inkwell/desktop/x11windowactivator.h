#pragma once

#include "inkwell/desktop/windowactivator.h"

// Lists top-level windows through the X server's client list (caption and _NET_WM_PID),
// activates one through the window manager and types keys with the XTEST extension, only into
// the window asked for while it is the active one. Without an X display (another platform, or
// no XTEST) there are no windows. Windows of this program are never listed, so keys meant for
// the browser cannot reach the source box.
class X11WindowActivator : public WindowActivator
{
public:
    QList<WindowCandidate> windows() override;
    bool activate(quint64 window) override;
    void sendKeys(quint64 window, const QString &keys) override;
};

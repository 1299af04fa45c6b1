#pragma once

#include "externalbrowser.h"

// Finds top-level windows through the X server's client list, activates one through the window
// manager and types keys with the XTEST extension. Without an X display (another platform, or
// no XTEST) no window ever matches. Windows of this program are never chosen, so keys meant for
// the browser cannot reach the source box.
class X11WindowActivator : public WindowActivator
{
public:
    bool activate(const QString &title) override;
    void sendKeys(const QString &keys) override;
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A top-level window of another program as the window system lists it.
struct WindowCandidate
{
    // The window system's handle of the window.
    quint64 window = 0;
    QString caption;
    // The process that shows the window; 0 when the window does not say or runs elsewhere.
    qint64 pid = 0;
};

// Lists top-level windows, brings one forward and types keys into it.
class WindowActivator
{
public:
    virtual ~WindowActivator() = default;
    // The top-level windows of other programs, in the window system's order.
    virtual QList<WindowCandidate> windows() = 0;
    // Activates the window, lets pending events run and waits 200 ms; false when it did not
    // become the active window.
    virtual bool activate(quint64 window) = 0;
    // Sends keystrokes ("^z^r": Ctrl+Z, Ctrl+R) to the window, only while it is the active one.
    virtual void sendKeys(quint64 window, const QString &keys) = 0;
};

// The activator where windows cannot be reached: no window ever matches.
class NoWindowActivator : public WindowActivator
{
public:
    QList<WindowCandidate> windows() override { return {}; }
    bool activate(quint64) override { return false; }
    void sendKeys(quint64, const QString &) override {}
};

// The index of the caption that equals title or, when none does, the first that begins with it;
// -1 when none matches or title is empty.
int MatchWindowCaption(const QStringList &captions, const QString &title);

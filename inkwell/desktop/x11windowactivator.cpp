#include "inkwell/desktop/x11windowactivator.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSysInfo>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <memory>

namespace {

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A connection of our own to the X server, or null off X11.
DisplayPtr OpenDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return DisplayPtr(XOpenDisplay(nullptr));
}

// The bytes of a window property, empty when it is missing.
QByteArray WindowProperty(Display *display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, type, &actualType, &format, &count,
                           &after, &data) != Success ||
        !data)
        return QByteArray();
    // 32-bit items come back as longs.
    const qsizetype itemSize = format == 32 ? qsizetype(sizeof(long)) : format / 8;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(count) * itemSize);
    XFree(data);
    return bytes;
}

QString WindowCaption(Display *display, Window window)
{
    const QByteArray name = WindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                                           XInternAtom(display, "UTF8_STRING", False));
    if (!name.isEmpty())
        return QString::fromUtf8(name);
    char *legacy = nullptr;
    if (!XFetchName(display, window, &legacy) || !legacy)
        return QString();
    const QString caption = QString::fromLocal8Bit(legacy);
    XFree(legacy);
    return caption;
}

// The process id a window gives, or 0 when it gives none or runs on another machine, where
// the same number names another process.
qint64 WindowPid(Display *display, Window window)
{
    const QByteArray pid =
        WindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL);
    if (pid.size() < qsizetype(sizeof(long)))
        return 0;
    const QString machine =
        QString::fromLatin1(WindowProperty(display, window, XA_WM_CLIENT_MACHINE, AnyPropertyType))
            .remove(QChar());
    if (!machine.isEmpty() && machine.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0)
        return 0;
    return qint64(*reinterpret_cast<const long *>(pid.constData()));
}

// The window the window manager names as active, 0 when it names none.
Window ActiveWindow(Display *display)
{
    const QByteArray active = WindowProperty(display, DefaultRootWindow(display),
                                             XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW);
    return active.size() >= qsizetype(sizeof(long))
               ? Window(*reinterpret_cast<const long *>(active.constData()))
               : 0;
}

void PressKey(Display *display, KeySym symbol, bool withControl)
{
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode key = XKeysymToKeycode(display, symbol);
    if (key == 0)
        return;
    if (withControl)
        XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    if (withControl)
        XTestFakeKeyEvent(display, control, False, CurrentTime);
}

} // namespace

QList<WindowCandidate> X11WindowActivator::windows()
{
    QList<WindowCandidate> found;
    DisplayPtr display = OpenDisplay();
    if (!display)
        return found;
    Display *d = display.get();
    const QByteArray list =
        WindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST", False), XA_WINDOW);
    const qint64 ownPid = getpid();
    for (qsizetype i = 0; i + qsizetype(sizeof(long)) <= list.size(); i += sizeof(long)) {
        const Window window = Window(*reinterpret_cast<const long *>(list.constData() + i));
        const qint64 pid = WindowPid(d, window);
        if (pid == ownPid)
            continue;
        found.append({quint64(window), WindowCaption(d, window), pid});
    }
    return found;
}

bool X11WindowActivator::activate(quint64 window)
{
    DisplayPtr display = OpenDisplay();
    if (!display || window == 0)
        return false;
    Display *d = display.get();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // asked for by the user's command
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(d);
    QCoreApplication::processEvents();
    // The window manager needs a moment to hand the focus over before keys are typed; a slow
    // one gets a little longer, a refusing one leaves the window inactive.
    QThread::msleep(200);
    for (int wait = 0; wait < 15 && ActiveWindow(d) != Window(window); ++wait)
        QThread::msleep(20);
    return ActiveWindow(d) == Window(window);
}

void X11WindowActivator::sendKeys(quint64 window, const QString &keys)
{
    DisplayPtr display = OpenDisplay();
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display.get(), &event, &error, &major, &minor))
        return;
    // Typed keys go wherever the focus is: only into the window asked for.
    if (window == 0 || ActiveWindow(display.get()) != Window(window))
        return;
    // "^" holds Control down for the key after it: "^z^r" is Ctrl+Z, Ctrl+R.
    bool control = false;
    for (const QChar c : keys) {
        if (c == u'^') {
            control = true;
            continue;
        }
        PressKey(display.get(), KeySym(c.toLower().unicode()), control);
        control = false;
    }
    XFlush(display.get());
    QCoreApplication::processEvents();
}

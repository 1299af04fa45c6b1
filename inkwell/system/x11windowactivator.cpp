/*
 * Brings another program's window to the front by its caption and types keys into whatever has the
 * focus. activate reads the window manager's client list, leaves out this process's own windows,
 * matches the captions and asks the window manager to activate the match. sendKeys then fakes the
 * key events, and since it names no target window, it belongs after an activate that returned
 * true. Each call opens its own X connection and closes it on return.
 */
#include "x11windowactivator.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <memory>
#include <vector>

namespace {

struct DisplayCloser
{
    // unique_ptr does not call this for a null pointer, so a failed XOpenDisplay needs no extra
    // check.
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
    // The length counts 32-bit units, so at most 4 MiB are read; anything beyond that is left out.
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, type, &actualType, &format, &count,
                           &after, &data) != Success ||
        !data)
        return QByteArray();
    // 32-bit items come back as longs.
    const qsizetype itemSize = format == 32 ? qsizetype(sizeof(long)) : format / 8;
    // Copied so that Xlib's buffer can be freed at once. Three 32-bit items take 24 bytes where
    // long has 8.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(count) * itemSize);
    XFree(data);
    return bytes;
}

QString WindowCaption(Display *display, Window window)
{
    // The UTF-8 name is preferred; the older WM_NAME is read only when that one is missing or
    // empty.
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

long WindowPid(Display *display, Window window)
{
    const QByteArray pid =
        WindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL);
    // 0 stands for an unknown process. It never equals our own id, so activate keeps such a window
    // as a candidate.
    return pid.size() >= qsizetype(sizeof(long)) ? *reinterpret_cast<const long *>(pid.constData()) : 0;
}

void PressKey(Display *display, KeySym symbol, bool withControl)
{
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode key = XKeysymToKeycode(display, symbol);
    // No key on the current keyboard layout gives this symbol, so nothing is pressed, not even
    // Control.
    if (key == 0)
        return;
    if (withControl)
        XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    // Control is let go last, so that it covers the whole key press, and it must be let go or it
    // would stay held down for the user.
    if (withControl)
        XTestFakeKeyEvent(display, control, False, CurrentTime);
}

} // namespace

bool X11WindowActivator::activate(const QString &title)
{
    DisplayPtr display = OpenDisplay();
    if (!display)
        return false;
    Display *d = display.get();
    const Window root = DefaultRootWindow(d);
    const QByteArray list = WindowProperty(d, root, XInternAtom(d, "_NET_CLIENT_LIST", False), XA_WINDOW);
    std::vector<Window> windows;
    QStringList captions;
    const long ownPid = long(getpid());
    // The list is an array of longs, one for each window; an incomplete item at the end is not
    // read.
    for (qsizetype i = 0; i + qsizetype(sizeof(long)) <= list.size(); i += sizeof(long)) {
        const Window window = Window(*reinterpret_cast<const long *>(list.constData() + i));
        if (WindowPid(d, window) == ownPid)
            continue;
        // Both lists grow together, so the index found among the captions is also the index of the
        // window.
        windows.push_back(window);
        captions.append(WindowCaption(d, window));
    }
    const int match = MatchWindowCaption(captions, title);
    if (match < 0)
        return false;

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = windows[size_t(match)];
    event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // asked for by the user's command
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root window with these masks, the message reaches the window manager, which does
    // the activating.
    XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // XSendEvent only queues the request; it has to leave before the wait below starts.
    XFlush(d);
    QCoreApplication::processEvents();
    // The window manager needs a moment to hand the focus over before keys are typed.
    QThread::msleep(200);
    // True means that the request was sent, not that the window is known to have the focus.
    return true;
}

void X11WindowActivator::sendKeys(const QString &keys)
{
    DisplayPtr display = OpenDisplay();
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display.get(), &event, &error, &major, &minor))
        return;
    // "^" holds Control down for the key after it: "^z^r" is Ctrl+Z, Ctrl+R.
    bool control = false;
    for (const QChar c : keys) {
        if (c == u'^') {
            control = true;
            continue;
        }
        // For Latin-1 characters the key symbol equals the character code. Lower case is used
        // because Shift is not pressed here: "^Z" acts like "^z".
        PressKey(display.get(), KeySym(c.toLower().unicode()), control);
        // Control covers one key only: "^zr" is Ctrl+Z and then a plain r.
        control = false;
    }
    XFlush(display.get());
    QCoreApplication::processEvents();
}

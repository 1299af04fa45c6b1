#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class RegIO;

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

// The parent of a process, 0 when it has none or is gone.
using ParentProcessLookup = std::function<qint64(qint64 pid)>;

// The parent of a running process as the system tells it (/proc/<pid>/stat); 0 when unknown.
qint64 ParentProcessId(qint64 pid);

// True when pid is root or descends from it, following parentOf up from pid.
bool IsProcessOrDescendant(qint64 pid, qint64 root, const ParentProcessLookup &parentOf);

// The window to reload the page in: only a window of the browser process (or of a process it
// started) may be chosen, so that a page titled like another program's window never sends keys
// there. Among those, the caption rule of MatchWindowCaption. -1 when none.
int ChooseBrowserWindow(const QList<WindowCandidate> &windows, const QString &title, qint64 browserPid,
                        const ParentProcessLookup &parentOf);

// The key and value that name the external browser's install folder.
inline const QString kNetscapeKey = QStringLiteral("Software\\Netscape\\Netscape Navigator\\Main");
inline const QString kNetscapeValue = QStringLiteral("Install Directory");

// The external browser's program: the file "netscape", name compared case-blind, in the
// "Program" folder of the install folder that the key store names; empty when there is none.
QString FindNetscapePath(const RegIO &registry);

// The text between the first "<TITLE>" and the first "</TITLE>", both found case-blind; empty
// when either is missing or the end comes first. "<title>Top</title>" -> "Top".
QString PageTitle(const QString &sourceText);

// Opens the document at path with the desktop's program for it; false when that failed.
bool OpenWithShell(ProgramLauncher &launcher, const QString &path);

// The external preview: the browser's program (empty: none known), the switch that sends each
// refreshed working copy to it, and the process id of the browser started last.
class ExternalPreview
{
public:
    const QString &program() const { return m_program; }
    void setProgram(const QString &program) { m_program = program; }
    // The switch can be turned on only when a browser is known.
    bool available() const { return !m_program.isEmpty(); }
    bool isOn() const { return m_on; }
    // The switch is on and a browser known: a refresh shows the page in it.
    bool isShowing() const { return available() && m_on; }
    // Flips the switch; returns its new state.
    bool toggle();
    // The process id of the browser started last; 0 before the first start.
    qint64 NsId() const { return m_nsId; }

    // While the switch is on: reloads the page in the running browser through its window, found
    // by the page title of sourceText among the windows of the browser started last, or else
    // starts the browser with workingCopy. False when the browser had to be started and could
    // not be.
    bool show(const QString &workingCopy, const QString &sourceText, ProgramLauncher &launcher,
              WindowActivator &activator);

    // Tests tell the process tree; the system's is asked otherwise.
    void setParentLookup(ParentProcessLookup parentOf) { m_parentOf = std::move(parentOf); }

private:
    QString m_program;
    bool m_on = false;
    qint64 m_nsId = 0;
    ParentProcessLookup m_parentOf = ParentProcessId;
};

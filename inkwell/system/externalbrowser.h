#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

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

// Brings a top-level window forward by its caption and types keys into it.
class WindowActivator
{
public:
    virtual ~WindowActivator() = default;
    // Activates the window whose caption equals title or, failing that, begins with it, lets
    // pending events run and waits 200 ms; false when no window matches.
    virtual bool activate(const QString &title) = 0;
    // Sends keystrokes ("^z^r": Ctrl+Z, Ctrl+R) to the active window.
    virtual void sendKeys(const QString &keys) = 0;
};

// The activator where windows cannot be reached: no window ever matches.
class NoWindowActivator : public WindowActivator
{
public:
    bool activate(const QString &) override { return false; }
    void sendKeys(const QString &) override {}
};

// The index of the caption that equals title or, when none does, the first that begins with it;
// -1 when none matches or title is empty.
int MatchWindowCaption(const QStringList &captions, const QString &title);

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
    // Flips the switch; returns its new state.
    bool toggle();
    // The process id of the browser started last; 0 before the first start.
    qint64 NsId() const { return m_nsId; }

    // While the switch is on: reloads the page in the running browser through its window, found
    // by the page title of sourceText, or else starts the browser with workingCopy. False when
    // the browser had to be started and could not be.
    bool show(const QString &workingCopy, const QString &sourceText, ProgramLauncher &launcher,
              WindowActivator &activator);

private:
    QString m_program;
    bool m_on = false;
    qint64 m_nsId = 0;
};

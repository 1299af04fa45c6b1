#pragma once

#include "inkwell/desktop/processtree.h"
#include "inkwell/desktop/programlauncher.h"
#include "inkwell/desktop/windowactivator.h"

#include <QList>
#include <QString>

class RegIO;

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

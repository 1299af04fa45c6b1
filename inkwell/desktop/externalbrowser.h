#pragma once

#include "inkwell/desktop/externalpreview.h"
#include "inkwell/desktop/systemlauncher.h"
#include "inkwell/desktop/x11windowactivator.h"

#include <QObject>

class QAction;
class QCheckBox;

// The external browser: the hidden check box NS, the command mnNs "NetScape" that switches the
// external preview, and the step of each preview refresh that hands the page to the browser.
class ExternalBrowser : public QObject
{
    Q_OBJECT
public:
    // ns: the hidden check box "NS"; mnNs: the command "mnNs".
    ExternalBrowser(QCheckBox *ns, QAction *mnNs, QObject *parent = nullptr);
    // Tests put their own launcher and activator in place; the objects must outlive this one.
    void setLauncher(ProgramLauncher *launcher) { m_launcher = launcher; }
    void setActivator(WindowActivator *activator) { m_activator = activator; }

    // Looks for the browser and enables NS and mnNs exactly when one is found (at load).
    void detect(const QString &program);
    // Flips the external preview on or off (the command mnNs).
    void toggle();
    // The refresh's external step: sends the working copy to the browser while the switch is on.
    bool show(const QString &workingCopy, const QString &sourceText);
    const ExternalPreview &state() const { return m_preview; }

private:
    QCheckBox *m_ns;
    QAction *m_mnNs;
    ExternalPreview m_preview;
    SystemLauncher m_systemLauncher;
    X11WindowActivator m_x11Activator;
    ProgramLauncher *m_launcher = &m_systemLauncher;
    WindowActivator *m_activator = &m_x11Activator;
};

/*
 * Keeps a menu command and a check box in step with one external preview switch. Both start
 * disabled, because the constructor detects with an empty program, and a later detect with a real
 * one enables them.
 */
#include "inkwell/desktop/externalbrowser.h"

#include <QAction>
#include <QCheckBox>

ExternalBrowser::ExternalBrowser(QCheckBox *ns, QAction *mnNs, QObject *parent)
    : QObject(parent), m_ns(ns), m_mnNs(mnNs)
{
    m_mnNs->setCheckable(true);
    m_mnNs->setChecked(false);
    // triggered is not emitted by setChecked, so toggle can set the mark without running itself
    // again.
    connect(m_mnNs, &QAction::triggered, this, &ExternalBrowser::toggle);
    detect(QString());
}

void ExternalBrowser::detect(const QString &program)
{
    m_preview.setProgram(program);
    m_ns->setProperty("Tag", program);
    m_ns->setEnabled(m_preview.available());
    m_mnNs->setEnabled(m_preview.available());
}

void ExternalBrowser::toggle()
{
    const bool on = m_preview.toggle();
    m_mnNs->setChecked(on);
    m_ns->setChecked(on);
}

bool ExternalBrowser::show(const QString &workingCopy, const QString &sourceText)
{
    return m_preview.show(workingCopy, sourceText, *m_launcher, *m_activator);
}

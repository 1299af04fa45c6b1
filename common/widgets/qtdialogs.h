#pragma once

#include "common/dialogs.h"

class QWidget;

// The Dialogs of the real programs: QMessageBox, QFileDialog and QColorDialog, modal to parent.
class QtDialogs : public Dialogs
{
public:
    explicit QtDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer message(const QString &text, Buttons buttons, Icon icon = Icon::None, const QString &title = {}) override;
    QString openFileName(const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &folder, const QString &filter) override;
    std::optional<qint32> color(qint32 initial) override;

private:
    QWidget *m_parent;
};

// "Htm|*.Htm;*.Html" -> "Htm (*.Htm *.Html)", the form QFileDialog takes.
QString QtFileFilter(const QString &filter);

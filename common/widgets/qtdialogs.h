#pragma once

#include "common/dialogs.h"

#include <QStringList>

class QFileDialog;
class QWidget;
class SettingsStore;

// The Dialogs of the real programs: QMessageBox, QFileDialog, QColorDialog and ReferencesDialog,
// modal to parent.
// The file dialogs open in their detail view, wide enough for the name, size, type and date of
// each file, and keep the size the user gives them.
class QtDialogs : public Dialogs
{
public:
    explicit QtDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }
    // Where the file dialogs' size is kept between runs; without a store it is kept for the run.
    void setSettings(SettingsStore *settings) { m_settings = settings; }
    // Files whose names begin with one of prefixes are not offered by the file dialogs.
    void setHiddenNamePrefixes(const QStringList &prefixes) { m_hiddenPrefixes = prefixes; }

    Answer message(const QString &text, Buttons buttons, Icon icon = Icon::None, const QString &title = {},
                   Answer defaultAnswer = Answer::Yes) override;
    QString openFileName(const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &folder, const QString &filter) override;
    std::optional<qint32> color(qint32 initial) override;
    ReferenceAnswer referenceChoice(const QList<ReferencedCharacter> &characters,
                                    const QString &encodingName) override;

private:
    // Runs a file dialog prepared by the caller; the chosen file, or empty.
    QString runFileDialog(QFileDialog &dialog);

    QWidget *m_parent;
    SettingsStore *m_settings = nullptr;
    QStringList m_hiddenPrefixes;
    // The size in twips last given to a file dialog, when there is no store.
    qint32 m_width = 0;
    qint32 m_height = 0;
};

// "Htm|*.Htm;*.Html" -> "Htm (*.Htm *.Html)", the form QFileDialog takes.
QString QtFileFilter(const QString &filter);

// The settings section that holds the file dialogs' size ("width", "height" in twips).
extern const QString kFileDialogSection;

#pragma once

#include "inkwell/shell/sourceeditor.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "common/widgets/plaintext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/memorysettingsstore.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <memory>

// A source box of its own behind the editor interface, for testing a dialog without the main
// window: settings in memory, scripted dialogs, and counts of what the dialog asked for.
class TestSourceEditor : public SourceEditor
{
public:
    TestSourceEditor() : m_owner(std::make_unique<QWidget>()), m_box(new QPlainTextEdit(m_owner.get()))
    {
        m_owner->setWindowTitle(QStringLiteral("owner"));
        QObject::connect(m_box, &QPlainTextEdit::textChanged, [this] { ++changes; });
    }

    QPlainTextEdit *srcBox() const override { return m_box; }
    QString boxText() const override { return PlainTextOf(m_box); }
    void RrloadWab() override { ++refreshes; }
    SettingsStore &settings() const override { return store; }
    Dialogs &dialogs() const override { return scripted; }
    QWidget *owner() const override { return m_owner.get(); }
    void showNote(const QString &text) override { notes << text; }

    // Puts text into the box with the caret at start and nothing selected.
    void setText(const QString &text)
    {
        m_box->setPlainText(text);
        changes = 0;
    }

    mutable MemorySettingsStore store;
    mutable ScriptedDialogs scripted;
    // Changes of the box text since setText, and refreshes asked for.
    int changes = 0;
    int refreshes = 0;
    QStringList notes;

private:
    std::unique_ptr<QWidget> m_owner;
    QPlainTextEdit *m_box;
};

#pragma once

#include "inkwell/commands.h"
#include "inkwell/shell/q2vmain.h"
#include "tests/support/testfolders.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/memorysettingsstore.h"

#include <gtest/gtest.h>

#include <memory>

// The whole program, put together as Inkwell puts it, reached like a pointer to its main window.
class TestProgram
{
public:
    void make(SettingsStore &settings, Dialogs &dialogs)
    {
        m_app = std::make_unique<InkwellCommands>(settings, dialogs);
    }
    void reset() { m_app.reset(); }
    Q2Vmain *get() const { return m_app ? &m_app->window() : nullptr; }
    Q2Vmain *operator->() const { return get(); }
    Q2Vmain &operator*() const { return *get(); }
    explicit operator bool() const { return bool(m_app); }
    InkwellCommands &commands() const { return *m_app; }

private:
    std::unique_ptr<InkwellCommands> m_app;
};

// A main window over a temporary program folder, scripted dialogs and settings in memory.
struct MainWindowFixture : ::testing::Test
{
    TestProgramFolder program;
    TestFolder docs;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    TestProgram window;

    // Makes the window and runs its Load handler; it is not shown.
    Q2Vmain &load()
    {
        window.make(settings, dialogs);
        window->Load();
        return *window;
    }

    // The control named name inside parent (a dialog), failing the test when there is none.
    template <typename T> static T *control(const QObject &parent, const char *name)
    {
        T *found = parent.findChild<T *>(name);
        EXPECT_TRUE(found) << name;
        return found;
    }
};

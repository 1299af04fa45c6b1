#pragma once

#include "inkwell/shell/q2vmain.h"
#include "tests/support/testfolders.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"

#include <gtest/gtest.h>

#include <memory>

// A main window over a temporary program folder, scripted dialogs and settings in memory.
struct MainWindowFixture : ::testing::Test
{
    TestProgramFolder program;
    TestFolder docs;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    std::unique_ptr<Q2Vmain> window;

    // Makes the window and runs its Load handler; it is not shown.
    Q2Vmain &load()
    {
        window = std::make_unique<Q2Vmain>(settings, dialogs);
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

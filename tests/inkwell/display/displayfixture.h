#pragma once

#include "inkwell/display/displaycontroller.h"

#include "tests/support/memorysettingsstore.h"
#include "tests/support/scripteddialogs.h"

#include <QPlainTextEdit>

// A box of its own under a display controller that has read its settings from memory.
struct DisplayFixture
{
    MemorySettingsStore store;
    ScriptedDialogs dialogs;
    QPlainTextEdit box;
    DisplayController display{&box, store, dialogs};

    DisplayFixture() { display.load(); }
};

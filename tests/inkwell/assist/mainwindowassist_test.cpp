/*
 * Runs typing assistance through the real main window, from key presses in the source box to the
 * popups and the text they leave. The fixture copies the dictionaries into the program folder,
 * open() loads the window on a one-letter page, and type() sends each key to whatever would
 * receive it. Dictionaries must be in place before open() is called, and open() before type().
 */
#include "tests/inkwell/mainwindowfixture.h"
#include "inkwell/assist/listform.h"
#include "inkwell/assist/sectionpopup.h"
#include "inkwell/shell/q2vmain.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "tests/support/testfolders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The main window over a program folder holding the shipped dictionaries.
struct MainWindowAssist : MainWindowFixture
{
    MainWindowAssist()
    {
        const QDir data(qEnvironmentVariable("QUILL_SOURCE_DIR") + QStringLiteral("/data"));
        for (const QString &name : data.entryList({QStringLiteral("*.dat")}, QDir::Files))
            QFile::copy(data.filePath(name), program.file(name));
    }

    // May be called again after the window is closed, which is how a restart is played. Events are
    // processed last so that focus has settled before the first key.
    Q2Vmain &open()
    {
        load();
        window->show();
        window->activateWindow();
        window->HtmFileOpen(docs.write("page.htm", "x"));
        QPlainTextEdit *box = window->srcBox();
        box->moveCursor(QTextCursor::End);
        box->setFocus();
        QCoreApplication::processEvents();
        return *window;
    }

    // Types keys where they go: into the open popup's list, else into the source box.
    void type(const QString &keys)
    {
        for (QChar k : keys) {
            // Looked up anew for each key, because the key before may have opened or closed a
            // popup.
            QWidget *popup = QApplication::activePopupWidget();
            QWidget *target = popup ? popup->focusWidget() : window->srcBox();
            // The cast to char limits keys to plain ASCII.
            QTest::keyClick(target, char(k.unicode()));
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(MainWindowAssist, typingTaSpaceSpaceAlEquals_writesTableAlignValue)
{
    Q2Vmain &w = open();
    EXPECT_TRUE(w.action("mnAsist1")->isChecked());
    type("<ta");
    auto *tags = w.findChild<Listform *>("Listform");
    ASSERT_TRUE(tags);
    EXPECT_TRUE(tags->isVisible());
    // The first Space chooses TABLE and adds no blank, the second writes the blank before the
    // attribute, and "=" chooses ALIGN and brings up the values.
    type("  al=");
    auto *values = w.findChild<Proplist *>("proplist");
    ASSERT_TRUE(values);
    ASSERT_TRUE(values->isVisible());
    type("c ");
    EXPECT_EQ(w.srcBox()->toPlainText(), "x<TABLE ALIGN=\"CENTER\"");
    EXPECT_TRUE(w.EditFrg());
}

TEST_F(MainWindowAssist, chosenSlot_survivesRestart)
{
    open().action("mnAsist4")->trigger();
    window->close();
    EXPECT_EQ(settings.value("Q2Vmain", "asistmode", ""), "4");
    Q2Vmain &again = open();
    EXPECT_TRUE(again.action("mnAsist4")->isChecked());
    EXPECT_FALSE(again.action("mnAsist1")->isChecked());
    type("<ta ");
    // Slot 4 holds lower-case tags, so "table" shows that its dictionary is really in use, not
    // just its menu item checked.
    EXPECT_EQ(again.srcBox()->toPlainText(), "x<table");
}

TEST_F(MainWindowAssist, noAssistance_lessThanOpensNothing)
{
    Q2Vmain &w = open();
    w.action("mnAsist0")->trigger();
    type("<ta ");
    // Without a popup the keys, Space included, stay in the box as typed.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(w.srcBox()->toPlainText(), "x<ta ");
}

} // namespace

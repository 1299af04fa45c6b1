/*
 * Drives the real dialog that asks what to do about characters the page's encoding cannot hold.
 * The fixture makes the list of characters, and ask() opens the dialog through QtDialogs while a
 * queued callback presses keys in it. The tests check the rows, captions and control names shown,
 * then the answer that comes back for each sequence of keys. Those sequences depend on where the
 * focus starts and on the tab order.
 */
#include "common/widgets/qtdialogs.h"
#include "common/widgets/referencesdialog.h"
#include "tests/support/unnamedcontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The question as a save in a Shift_JIS page with a wave dash and an emoji asks it, driven by
// keys through the real dialog.
struct ReferencesDialogTest : ::testing::Test
{
    QtDialogs dialogs;
    const QList<ReferencedCharacter> characters =
        CharactersWrittenAsReferences(u"<p>〜</p>\n<p>😀〜</p>\n", TextEncoding::Cp932);

    // Asks; drive runs once the dialog is up and active, and must close it.
    Dialogs::ReferenceAnswer ask(const std::function<void(ReferencesDialog &)> &drive)
    {
        bool driven = false;
        // referenceChoice below does not return until the dialog closes, so the driving code is
        // queued beforehand and runs in the dialog's event loop.
        QTimer::singleShot(0, [&] {
            ReferencesDialog *dialog = nullptr;
            for (int i = 0; i < 500 && !dialog; ++i) {
                dialog = qobject_cast<ReferencesDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    QTest::qWait(10);
            }
            EXPECT_TRUE(dialog) << "no dialog came up";
            if (!dialog)
                return;
            // press() sends its keys to the focus widget, and the application has one only while a
            // window of its own is active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            drive(*dialog);
            driven = true;
        });
        const Dialogs::ReferenceAnswer answer = dialogs.referenceChoice(characters, "Shift_JIS");
        EXPECT_TRUE(driven);
        return answer;
    }

    // Presses keys where the focus is, one after another.
    static void press(const QList<Qt::Key> &keys)
    {
        // The focus widget is asked for again before each key, because a Tab moves the focus and
        // the next key belongs to the new control.
        for (const Qt::Key key : keys)
            QTest::keyClick(QApplication::focusWidget(), key);
    }
};

TEST_F(ReferencesDialogTest, listsEachCharacterWithItsLineCodePointAndReference_namingEveryControl)
{
    ask([](ReferencesDialog &dialog) {
        auto *list = dialog.findChild<QTreeWidget *>("characters");
        ASSERT_TRUE(list);
        // The key sequences in the next test count their Tabs from the list, so the focus has to
        // start here.
        EXPECT_EQ(QApplication::focusWidget(), list);
        QStringList rows;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->columnCount(); ++column)
                cells << list->topLevelItem(row)->text(column);
            rows << cells.join(u' ');
        }
        EXPECT_EQ(rows, QStringList({"〜 1 U+301C &#12316;", "😀 2 U+1F600 &#128512;"}));
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        // The labels are joined because it does not matter which of them names the encoding.
        EXPECT_TRUE(labels.join(u'\n').contains("Shift_JIS")) << labels.join(u'\n').toStdString();
        QStringList buttons;
        for (const QPushButton *button : dialog.findChildren<QPushButton *>())
            buttons << button->text();
        // Both lists are sorted, so the check covers which buttons there are and not the order in
        // which they are found.
        buttons.sort();
        QStringList expected = {ReferencesDialog::kSaveCaption, ReferencesDialog::kConvertCaption,
                                ReferencesDialog::kCancelCaption};
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(dialog.findChild<QCheckBox *>()->text(), ReferencesDialog::kDontAskCaption);
        // An empty result means that no control was reported as lacking a name.
        EXPECT_EQ(UnnamedControls(&dialog), QStringList());
        // Closes the dialog, without which ask() would not return.
        press({Qt::Key_Escape});
    });
}

TEST_F(ReferencesDialogTest, eachAnswerIsReachedByKeys)
{
    using Choice = Dialogs::ReferenceChoice;
    // From the list, one Tab reaches the box, two the save button, three the conversion and four
    // the cancel button. So "the box, then the conversion" checks the box after one Tab and needs
    // two more. Enter in the list or on the box saves with references. A control added in between
    // shifts these counts.
    struct Case
    {
        const char *what;
        QList<Qt::Key> keys;
        Dialogs::ReferenceAnswer expected;
    } cases[] = {
        {"Enter in the list saves with references",
         {Qt::Key_Down, Qt::Key_Return},
         {Choice::SaveWithReferences, false}},
        {"Esc cancels", {Qt::Key_Escape}, {Choice::Cancel, false}},
        {"the box, then Enter",
         {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return},
         {Choice::SaveWithReferences, true}},
        {"the box, then the conversion",
         {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space},
         {Choice::ConvertToUtf8, true}},
        {"the conversion",
         {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space},
         {Choice::ConvertToUtf8, false}},
        {"the cancel button",
         {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space},
         {Choice::Cancel, false}},
        {"the box checked, then Esc", {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Escape}, {Choice::Cancel, true}},
    };
    for (const Case &c : cases) {
        const Dialogs::ReferenceAnswer answer = ask([&c](ReferencesDialog &) { press(c.keys); });
        EXPECT_EQ(answer.choice, c.expected.choice) << c.what;
        // The box is reported as it stands even with Cancel, as the last case shows, so a caller
        // has to look at the choice as well before acting on it.
        EXPECT_EQ(answer.dontAskAgain, c.expected.dontAskAgain) << c.what;
    }
}

TEST(ReferencesDialog, controlsAndBrokenSurrogatesShowAsPictures)
{
    // Controls are shown by their picture in the block at U+2400: 0x2400 + 0x1B is U+241B. A lone
    // surrogate shows as U+FFFD. U+20BB7 lies above U+FFFF and has to come back as the pair D842
    // DFB7.
    EXPECT_EQ(ShownCharacter(0x1B), QStringLiteral("␛"));
    EXPECT_EQ(ShownCharacter(0xD800), QStringLiteral("�"));
    EXPECT_EQ(ShownCharacter(0x20BB7), QStringLiteral("𠮷"));
}

} // namespace

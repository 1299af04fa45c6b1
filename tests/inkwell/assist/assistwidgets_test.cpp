/*
 * Drives the typing assistance as a user would, with keys and clicks sent to a real source box and
 * its popup lists. A test writes its dictionary files first, then builds a Harness, types, and
 * compares the text, the selection and the open popups. Tag names lead to attribute names and
 * these to values, each step reading its own dictionary file. Focus decides where a key goes, so
 * events are processed after each one.
 */
#include "inkwell/assist/assistcontroller.h"
#include "inkwell/assist/listform.h"
#include "inkwell/assist/sectionpopup.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "tests/support/testfolders.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/memorysettingsstore.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Seventeen letters, the length the value list test expects to be found; the same name with one
// letter more must not be.
const QString kName17 = QStringLiteral("abcdefghijklmnopq");

// Writes a small dictionary into slot 1 of the program folder.
void writeDictionary(const TestProgramFolder &folder)
{
    // Five entries, a count the reload test relies on. The last one is a template whose star marks
    // the place to fill in.
    folder.write("Tag1.dat", Cp932("TABLE\r\nTD\r\nTR\r\n/TABLE\r\nA HREF=\"*\"></A>\r\n"));
    // propsstr is the directory of the sections below it. The tag q is missing from it on purpose,
    // so a space after "<q" opens nothing.
    folder.write("Tagprop1.dat",
                 Cp932("[main]\r\npropsstr=.table.p\r\n[table]\r\nmem=2\r\n1=border\r\n2=align\r\n"
                       "[P]\r\nmem=1\r\n1=align\r\n"));
    // Offers values for align and for the long name, so that both can open the value list.
    folder.write("PrpValue1.dat", Cp932("[main]\r\npropsstr=.align." + kName17 +
                                        "\r\n[align]\r\nmem=3\r\n"
                                        "1=left\r\n2=center\r\n3=right\r\n[" +
                                        kName17 + "]\r\nmem=1\r\n1=x\r\n"));
}

// A main window with the source box, its dictionary menu items and the assistance on it.
class Harness
{
public:
    // The settings are held by reference and must outlive the harness. The box and the actions are
    // children of the window, which deletes them.
    explicit Harness(SettingsStore &settings) : settings(settings)
    {
        box = new QPlainTextEdit(&window);
        box->setObjectName(QStringLiteral("SrcBox"));
        window.setCentralWidget(box);
        // One action for each slot, 0 to 5; the index in the list is the slot number.
        for (int i = 0; i < 6; ++i)
            asist << new QAction(&window);
        dicEdit = new QAction(&window);
        controller = new AssistController(box, settings, dialogs, asist, dicEdit, &window);
        controller->restoreSlot();
        window.setGeometry(100, 100, 600, 400);
        window.show();
        // Keys and popups depend on the focus, so the window has to be active and the box focused
        // before anything is typed.
        window.activateWindow();
        box->setFocus();
        QCoreApplication::processEvents();
    }

    // Types keys where they go: into the open popup's list, else into the source box.
    void type(const QString &keys)
    {
        for (QChar k : keys) {
            // Control characters in the string stand for keys: \b is Backspace, \x1b is Escape and
            // \r is Return.
            if (k == u'\b')
                QTest::keyClick(target(), Qt::Key_Backspace);
            else if (k == u'\x1b')
                QTest::keyClick(target(), Qt::Key_Escape);
            else if (k == u'\r')
                QTest::keyClick(target(), Qt::Key_Return);
            else
                QTest::keyClick(target(), char(k.unicode()));
            // A key may open or close a popup. That has to be finished before target() picks the
            // receiver of the next key.
            QCoreApplication::processEvents();
        }
    }
    // Asked anew for every key, because the receiver changes in the middle of a string: in "x<ta"
    // the letters after the < go to the popup.
    QWidget *target() const
    {
        QWidget *popup = QApplication::activePopupWidget();
        return popup ? popup->focusWidget() : box;
    }
    QString text() const { return box->toPlainText(); }
    int selStart() const { return box->textCursor().selectionStart(); }
    int selLength() const { return box->textCursor().selectionEnd() - box->textCursor().selectionStart(); }
    QString selectedEntry(const CompletionPopupWindow *popup) const
    {
        return popup->list()->currentIndex().data().toString();
    }

    SettingsStore &settings;
    // Declared ahead of window and therefore destroyed after it and the child objects it deletes.
    ScriptedDialogs dialogs;
    QMainWindow window;
    QPlainTextEdit *box;
    QList<QAction *> asist;
    QAction *dicEdit;
    AssistController *controller;
};

// Writes the dictionary before any Harness exists; a test that needs other content overwrites
// single files first. The settings live here too, so two harnesses in one test share them like two
// runs of the program.
class AssistWidgets : public ::testing::Test
{
protected:
    AssistWidgets() { writeDictionary(folder); }
    TestProgramFolder folder;
    MemorySettingsStore settings;
};

TEST_F(AssistWidgets, lessThanTaSpace_choosesTable)
{
    Harness h(settings);
    // The x is needed: a < at the very start of the text opens no list.
    h.type("x<");
    ASSERT_TRUE(h.controller->listform()->isVisible());
    // Qt::Popup consists of several bits, so the masked flags are compared with the whole value; a
    // plain non-zero test would also accept an ordinary window.
    EXPECT_EQ(h.controller->listform()->windowFlags() & Qt::Popup, Qt::Popup);
    h.type("ta");
    EXPECT_EQ(h.text(), "x<ta");
    EXPECT_EQ(h.selectedEntry(h.controller->listform()), "TABLE");
    // The space only confirms the choice: it replaces the typed "ta" by TABLE and is not inserted
    // itself.
    h.type(" ");
    EXPECT_FALSE(h.controller->listform()->isVisible());
    EXPECT_EQ(h.text(), "x<TABLE");
    EXPECT_EQ(h.selStart(), 7);
    EXPECT_EQ(QApplication::focusWidget(), h.box);
}

// Deleting the < closes the list, and so do > and Escape. Of these keys only > leaves a character
// in the text. The z typed afterwards proves that the focus is back in the box.
TEST_F(AssistWidgets, tagListClosingKeys)
{
    struct Case
    {
        QString keys;
        QString text;
    };
    const Case cases[] = {{"x<\b", "x"}, {"x<t\b\b", "x"}, {"x<td>", "x<td>"}, {"x<tr\x1b", "x<tr"}};
    for (const Case &c : cases) {
        Harness h(settings);
        h.type(c.keys);
        EXPECT_FALSE(h.controller->listform()->isVisible()) << c.keys.toStdString();
        EXPECT_EQ(h.text(), c.text) << c.keys.toStdString();
        h.type("z");
        EXPECT_EQ(h.text(), c.text + "z") << "typing goes on in the box";
    }
}

TEST_F(AssistWidgets, starTemplate_selectedAfterDoubleClickOrSpace_soTypingReplacesIt)
{
    {
        Harness h(settings);
        h.type("x<");
        QListView *list = h.controller->listform()->list();
        // With -1 all matches are returned, so the size check proves that the entry is unique.
        const QModelIndexList items = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                           "A HREF", -1, Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1);
        const QPoint at = list->visualRect(items[0]).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(h.text(), "x<A HREF=\"*\"></A>");
        // x<A HREF=" has ten characters, so the star stands at position 10.
        EXPECT_EQ(h.selStart(), 10);
        EXPECT_EQ(h.selLength(), 1);
    }
    {
        Harness h(settings);
        h.type("x<a");
        EXPECT_EQ(h.selectedEntry(h.controller->listform()), "A HREF=\"*\"></A>");
        h.type(" ");
        EXPECT_EQ(h.text(), "x<A HREF=\"*\"></A>");
        EXPECT_EQ(h.selStart(), 10);
        EXPECT_EQ(h.selLength(), 1);
        // With the star selected, the first letter replaces it and the rest follow between the
        // quotes.
        h.type("xyz");
        EXPECT_EQ(h.text(), "x<A HREF=\"xyz\"></A>");
    }
}

TEST_F(AssistWidgets, doubleClickLowInTheList_choosesTheClickedEntry)
{
    folder.write("Tag1.dat", Cp932("E01\r\nE02\r\nE03\r\nE04\r\nE05\r\nE06\r\nE07\r\nE08\r\nE09\r\nE10\r\n"));
    Harness h(settings);
    h.type("x<");
    QListView *list = h.controller->listform()->list();
    // The point is worked out once, before the first click. If that click scrolled the list, the
    // double click would land on another entry than E05.
    const QPoint at = list->visualRect(list->model()->index(4, 0)).center();
    ASSERT_TRUE(list->viewport()->rect().contains(at));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(h.text(), "x<E05");
}

TEST_F(AssistWidgets, attributeEquals_opensValuesAndWritesQuotedValue)
{
    Harness h(settings);
    h.type("x<ta  "); // Space chooses TABLE in the tag list, the next one opens the attributes
    Tagproplist *attributes = h.controller->tagproplist();
    ASSERT_TRUE(attributes->isVisible());
    EXPECT_EQ(attributes->list()->model()->rowCount(), 2);
    // border comes first in the file, but the list is sorted, so align is selected at the start.
    EXPECT_EQ(h.selectedEntry(attributes), "align");
    // The equals sign completes "al" to align, is written itself, and goes straight on to the
    // value list.
    h.type("al=");
    EXPECT_FALSE(attributes->isVisible());
    Proplist *values = h.controller->proplist();
    ASSERT_TRUE(values->isVisible());
    EXPECT_EQ(h.text(), "x<TABLE align=");
    EXPECT_EQ(values->list()->model()->rowCount(), 3);
    // c selects center; the space confirms it and the value is written in quotes, with the caret
    // after the closing one.
    h.type("c ");
    EXPECT_FALSE(values->isVisible());
    EXPECT_EQ(h.text(), "x<TABLE align=\"center\"");
    EXPECT_EQ(h.selStart(), h.text().size());
}

TEST_F(AssistWidgets, valueNameLength_17Found_18NotFound)
{
    {
        Harness h(settings);
        h.type("<q\x1b " + kName17 + "="); // no attributes for q: the space opens nothing
        EXPECT_TRUE(h.controller->proplist()->isVisible());
        EXPECT_EQ(h.controller->proplist()->tag(), kName17);
    }
    {
        Harness h(settings);
        h.type("<q\x1b " + kName17 + "r=");
        EXPECT_FALSE(h.controller->proplist()->isVisible());
        EXPECT_EQ(h.text(), "<q " + kName17 + "r=");
    }
}

TEST_F(AssistWidgets, slotZero_opensNothing)
{
    Harness h(settings);
    // Slot 0 switches the assistance off, so all the keys that would open a list go into the text
    // as typed.
    h.asist[0]->trigger();
    EXPECT_EQ(h.controller->slot(), 0);
    h.type("x<table al=");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(h.text(), "x<table al=");
}

TEST_F(AssistWidgets, nearScreenBottom_popupOpensAboveCaret)
{
    Harness h(settings);
    const QRect screen = h.window.screen()->geometry();
    // Puts the caret so low that the list has no room below it.
    h.window.move(100, screen.bottom() - 120);
    QCoreApplication::processEvents();
    h.type("x<");
    Listform *list = h.controller->listform();
    ASSERT_TRUE(list->isVisible());
    const CaretScreenPos caret = h.controller->caretScreenPos();
    // The list's height is in pixels and the caret's position in twips, so one must be converted
    // before they are compared.
    const int heightTwips = qRound(list->height() * ScreenTwipsPerPixel(h.box).y());
    EXPECT_EQ(list->position().y(), caret.y - heightTwips - 60);
    // Checks the same in pixels: the list ends above the line being typed and does not cover it.
    EXPECT_LT(list->geometry().bottom(), h.box->viewport()->mapToGlobal(h.box->cursorRect().topLeft()).y());
}

TEST_F(AssistWidgets, popupOpensBelowCaretWithTheBoxFontSize)
{
    Harness h(settings);
    QFont font = h.box->font();
    font.setPointSizeF(14);
    h.box->setFont(font);
    h.type("x<");
    Listform *list = h.controller->listform();
    const CaretScreenPos caret = h.controller->caretScreenPos();
    // 14 points are 280 twips, so the list opens one line of the box's font below the top of the
    // caret.
    EXPECT_EQ(list->position(), QPoint(caret.x, caret.y + 280));
    EXPECT_EQ(list->list()->font().pointSizeF(), 14);
}

TEST_F(AssistWidgets, chosenSlot_survivesRestart)
{
    {
        Harness h(settings);
        // With no stored setting the slot is 1, although an empty stored text would mean 0.
        EXPECT_EQ(h.controller->slot(), 1);
        h.asist[4]->trigger();
        EXPECT_TRUE(h.asist[4]->isChecked());
        EXPECT_FALSE(h.asist[1]->isChecked());
        h.controller->storeSettings();
    }
    EXPECT_EQ(settings.value("Q2Vmain", "asistmode", ""), "4");
    Harness again(settings);
    EXPECT_EQ(again.controller->slot(), 4);
    // The actions were made without a text, so these labels are set while the harness starts.
    EXPECT_EQ(again.asist[4]->text(), "辞書4");
    EXPECT_EQ(again.asist[2]->text(), "辞書2( i-MODE)");
}

TEST_F(AssistWidgets, enterAtLineStart_insertsBr)
{
    Harness h(settings);
    // The first Return ends the line after a. The second comes at the start of a line and inserts
    // <BR> without a break. The one after b breaks the line as usual.
    h.type("a\r\rb\r");
    EXPECT_EQ(h.text(), "a\n<BR>b\n");
}

TEST_F(AssistWidgets, ctrlSpaceRelease_insertsOneSpace)
{
    Harness h(settings);
    h.type("<td");
    // The < at position 0 opened no list, so the key goes to the box. The combination writes a
    // single blank and must not open the attributes.
    QTest::keyClick(h.box, Qt::Key_Space, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(h.text(), "<td ");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(AssistWidgets, reselectingSlot_reloadsTagList)
{
    Harness h(settings);
    // The tag list was loaded when the harness started, so the next popup still shows the old five
    // entries.
    folder.write("Tag1.dat", Cp932("FONT\r\n"));
    h.type("x<");
    EXPECT_EQ(h.controller->listform()->list()->model()->rowCount(), 5);
    h.type("\x1b");
    // Choosing the slot that is already active reads the file again, and the single new entry
    // appears.
    h.asist[1]->trigger();
    h.type("<");
    EXPECT_EQ(h.controller->listform()->list()->model()->rowCount(), 1);
}

// A section "big" of 300 000 entries "K000000".."k299999" (upper case for even numbers), stored
// in a scrambled key order.
QByteArray hugeSection()
{
    constexpr int count = 300000;
    QByteArray bytes = "[main]\r\npropsstr=.big\r\n[big]\r\nmem=" + QByteArray::number(count) + "\r\n";
    bytes.reserve(count * 16 + bytes.size());
    for (int key = 1; key <= count; ++key) {
        // 7919 shares no factor with 300000, so every number from 0 to 299999 occurs exactly once.
        // The product reaches 2375700000, which is too large for a 32-bit int, hence qint64.
        const int number = int(qint64(key) * 7919 % count);
        bytes += QByteArray::number(key) + '=' + (number % 2 ? 'k' : 'K') +
                 QByteArray::number(number).rightJustified(6, '0') + "\r\n";
    }
    return bytes;
}

TEST_F(AssistWidgets, hugeAttributeSection_listsAllSortedAndTypingFindsTheEntry)
{
    folder.write("Tagprop1.dat", hugeSection());
    // The list's own search takes the keys typed in a row as one prefix.
    const int interval = QApplication::keyboardInputInterval();
    // After a longer pause than this interval the list starts a new search. With so many rows a
    // key may take a while, and a short interval would split "k1234" into several prefixes.
    QApplication::setKeyboardInputInterval(60000);
    Harness h(settings);
    h.type("x<big\x1b ");
    Tagproplist *attributes = h.controller->tagproplist();
    ASSERT_TRUE(attributes->isVisible());
    QListView *list = attributes->list();
    const QAbstractItemModel *model = list->model();
    ASSERT_EQ(model->rowCount(), 300000);
    EXPECT_EQ(model->index(0, 0).data().toString(), "K000000");
    // Upper and lower case alternate, so the sort must ignore case; in byte order all the K
    // entries would come first.
    EXPECT_EQ(model->index(1, 0).data().toString(), "k000001");
    EXPECT_EQ(model->index(299999, 0).data().toString(), "k299999");
    EXPECT_EQ(h.selectedEntry(attributes), "K000000");

    h.type("k1234");
    EXPECT_EQ(h.text(), "x<big k1234");
    // Row 123400 is the first that starts with k1234, and its number is even, so it is spelled
    // with a capital K.
    EXPECT_EQ(h.selectedEntry(attributes), "K123400");
    EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 123397) << "the selected entry is the fourth visible row";
    h.type(" ");
    // The interval belongs to the whole application, so it is put back for the tests that follow.
    QApplication::setKeyboardInputInterval(interval);
    EXPECT_FALSE(attributes->isVisible());
    EXPECT_EQ(h.text(), "x<big K123400");
}

TEST_F(AssistWidgets, hugeTagList_typedPrefixSelectsCaseBlind)
{
    QByteArray tags;
    // Written from the highest number down, so the rows expected below are right only if the list
    // sorts the file.
    for (int i = 299999; i >= 0; --i)
        tags += (i % 2 ? 'e' : 'E') + QByteArray::number(i).rightJustified(6, '0') + "\r\n";
    folder.write("Tag1.dat", tags);
    Harness h(settings);
    h.type("x<e2000");
    Listform *tagList = h.controller->listform();
    ASSERT_TRUE(tagList->isVisible());
    EXPECT_EQ(tagList->list()->model()->rowCount(), 300000);
    EXPECT_EQ(h.selectedEntry(tagList), "E200000");
    EXPECT_EQ(tagList->list()->indexAt(QPoint(1, 1)).row(), 199997);
    // The two digits lengthen the prefix to e200001. Its number is odd, so the chosen entry has a
    // small e.
    h.type("01 ");
    EXPECT_EQ(h.text(), "x<e200001");
}

TEST_F(AssistWidgets, dictionaryOverTheLimit_isNamedOnceAndOpensNothing)
{
    QByteArray big = "[main]\r\npropsstr=.table\r\n[table]\r\nmem=1\r\n1=border\r\n;";
    // The filler alone is as long as the limit, so the lines before it push the file over.
    big += QByteArray(kDictionaryFileLimit, 'x') + "\r\n";
    const QString path = folder.write("Tagprop1.dat", big);
    Harness h(settings);
    // The first space takes TABLE from the tag list; the second asks for the attributes and meets
    // the oversized file.
    h.type("x<ta  ");
    EXPECT_FALSE(h.controller->tagproplist()->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(h.dialogs.messages, QStringList{"辞書ファイルが大きすぎるため読み込みません。\n" + path});
    h.type("b ");
    EXPECT_EQ(h.text(), "x<TABLE b ");
    EXPECT_EQ(h.dialogs.messages.size(), 1) << "said once, not at every space";
}

TEST_F(AssistWidgets, dictionaryEditor_startsAsItsOwnProcess)
{
    // A stand-in editor that leaves a mark, with blanks in the folder of the mark.
    const QString mark = folder.file("started mark");
    // The script writes its number of arguments into the mark file, which shows both that it ran
    // and how it was called.
    const QString editor = folder.write("Lexitor", "#!/bin/sh\necho \"$#\" > \"" + mark.toUtf8() + "\"\n");
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Harness h(settings);
    h.dicEdit->trigger();
    EXPECT_TRUE(h.dialogs.messages.isEmpty());
    // The editor runs on its own, so the mark may come late; the loop waits about two seconds at
    // most.
    for (int i = 0; i < 100 && folder.read("started mark").isEmpty(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(folder.read("started mark"), "0\n") << "started without arguments";
}

TEST_F(AssistWidgets, missingEditor_saysSoAndGoesOn)
{
    // The folder holds no Lexitor here, so starting it must fail with one message that names the
    // path tried.
    Harness h(settings);
    h.dicEdit->trigger();
    ASSERT_EQ(h.dialogs.messages.size(), 1);
    EXPECT_TRUE(h.dialogs.messages[0].contains(folder.path() + "/Lexitor"));
}

} // namespace

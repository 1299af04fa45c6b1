/*
 * Drives the dictionary editor window through its widgets and compares the files it leaves byte
 * for byte. A slot is three files: a tag list, a section of attributes for each tag, and a section
 * of values for each attribute. Selecting a tag fills the attribute list, and the attribute
 * selected there fills the value list. The base fixture writes slot 1 before each test; a test may
 * change the files, then has to call open() before it uses the helpers that reach into the form.
 * The derived fixture separates the installed folder from the user's folder, where saves go.
 */
#include "lexitor/form1.h"

#include "common/datafolders.h"
#include "common/dialogs.h"
#include "common/dictionary.h"
#include "common/profilefile.h"
#include "tests/support/testfolders.h"
#include "tests/support/unnamedcontrols.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tags and the attributes of TABLE are out of order here. The window sorts both, and saving a list
// writes it in the order shown, so a file still equal to these bytes was not saved from its list.
const QByteArray kTags = "TD\r\nA\r\nTABLE\r\n/TABLE\r\n";
// The propsstr key is the directory: each section name with a dot before it. In a section, mem is
// the number of entries and the keys 1 to mem hold them; keys above mem are leftovers that readers
// skip.
const QByteArray kAttributes = "[main]\r\npropsstr=.TABLE.A\r\n"
                               "[TABLE]\r\nmem=2\r\n1=BORDER\r\n2=ALIGN\r\n"
                               "[A]\r\nmem=1\r\n1=HREF\r\n";
// Values are filed under the attribute's name alone, without the tag, so tags that share an
// attribute share its values.
const QByteArray kValues = "[main]\r\npropsstr=.ALIGN\r\n[ALIGN]\r\nmem=2\r\n1=left\r\n2=right\r\n";

QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// A program folder holding dictionary slot 1 (tags, attributes of TABLE and A, values of ALIGN)
// and the editor window open on it.
class Lexitor : public ::testing::Test
{
protected:
    // Runs for the derived fixture too, where the same folder plays the installed dictionaries.
    // Nothing is read before open(), so a test can still replace these files.
    void SetUp() override
    {
        folder.write("Tag1.dat", kTags);
        folder.write("Tagprop1.dat", kAttributes);
        folder.write("PrpValue1.dat", kValues);
    }

    // Opens the window on what the folder holds now.
    void open()
    {
        // A test may open more than once: the new window is built first, then the assignment
        // destroys the old one. The messages in dialogs are not cleared and keep adding up.
        form = std::make_unique<Form1>(dialogs, dataFolders());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The build tree: the dictionaries are read and written in the program folder.
    virtual DataFolders dataFolders() const { return {folder.path(), folder.path()}; }

    // The index counts from 0 while the widgets are List1 to List3. The CommandAdd and CommandDel
    // buttons count from 0 like the index.
    QListWidget *list(int index) const
    {
        return form->findChild<QListWidget *>(QStringLiteral("List%1").arg(index + 1));
    }
    QPushButton *button(const QString &name) const { return form->findChild<QPushButton *>(name); }
    QGroupBox *frame1() const { return form->findChild<QGroupBox *>(QStringLiteral("Frame1")); }
    QLineEdit *text1() const { return form->findChild<QLineEdit *>(QStringLiteral("Text1")); }

    // Selects an entry as a click on it does.
    void select(int index, const QString &text)
    {
        const QList<QListWidgetItem *> found = list(index)->findItems(text, Qt::MatchExactly);
        // A fatal assertion leaves only this helper; the test that called it goes on.
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        // Changing the current item is what makes the form refill the lists to the right. Among
        // equal entries the first one found is taken.
        list(index)->setCurrentItem(found.front());
    }

    // "追加" under the list, the text typed into Text1, then Enter.
    void add(int index, const QString &text)
    {
        // The new entry belongs to what is selected in the list to the left, so that selection has
        // to be made first. Return in Text1 confirms like a click on Command4.
        QTest::mouseClick(button(QStringLiteral("CommandAdd%1").arg(index)), Qt::LeftButton);
        text1()->setText(text);
        QTest::keyClick(text1(), Qt::Key_Return);
    }

    // Removes the selected entry. Nothing is selected afterwards, so a second removal in the same
    // list needs another select().
    void remove(int index)
    {
        QTest::mouseClick(button(QStringLiteral("CommandDel%1").arg(index)), Qt::LeftButton);
    }

    void chooseSlot(int item)
    {
        auto *combo = form->findChild<QComboBox *>(QStringLiteral("Combo1"));
        combo->setCurrentIndex(item);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand. Items count from 0: item 2 is slot 3.
        emit combo->activated(item);
    }

    TestProgramFolder folder;
    ScriptedDialogs dialogs;
    // Declared last and so destroyed first, while the dialogs object it was given still exists.
    std::unique_ptr<Form1> form;
};

TEST_F(Lexitor, opensSlotOneWithTheFirstTagSelected)
{
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("TAG支援データ修正"));
    // 7680 x 4905 twips at the screen's twips per pixel.
    const double twipsPerPixel = 1440.0 / form->logicalDpiX();
    // At 96 dots per inch there are 1440 / 96 = 15 twips to a pixel, which makes the window 512 x
    // 327.
    EXPECT_EQ(form->size(), QSize(qRound(7680 / twipsPerPixel), qRound(4905 / twipsPerPixel)));
    EXPECT_EQ(items(list(0)), QStringList({"/TABLE", "A", "TABLE", "TD"}));
    EXPECT_EQ(list(0)->currentRow(), 0);
    // The first row is the closing tag /TABLE, which has no section in the attribute file.
    EXPECT_EQ(list(1)->count(), 0);
    EXPECT_FALSE(frame1()->isVisible());
    EXPECT_TRUE(form->findChild<QRadioButton *>(QStringLiteral("Option1_0"))->isChecked());

    select(0, "TABLE");
    // One selection fills both lists: the attributes come up sorted, the first of them, ALIGN,
    // becomes current, and its values follow in file order.
    EXPECT_EQ(items(list(1)), QStringList({"ALIGN", "BORDER"}));
    EXPECT_EQ(list(1)->currentRow(), 0);
    EXPECT_EQ(items(list(2)), QStringList({"left", "right"}));

    // Opening and closing the add frame moves the focus but selects no value.
    list(0)->setFocus();
    QTest::mouseClick(button("CommandAdd1"), Qt::LeftButton);
    EXPECT_TRUE(text1()->hasFocus());
    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    // A Qt item view that gets the focus without a current row makes one current but does not
    // select it. The editor must go by the selection and still report -1.
    EXPECT_TRUE(list(2)->selectedItems().isEmpty());
    EXPECT_EQ(form->editor().selected(2), -1);
    QTest::keyClick(list(2), Qt::Key_Down);
    // Compared with the list's own row, because the row that Down reaches depends on where the
    // focus change left the current one.
    EXPECT_EQ(form->editor().selected(2), list(2)->currentRow());

    // BORDER has no section in the value file; that empties the value list without a message.
    select(1, "BORDER");
    EXPECT_EQ(list(2)->count(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A screen reader names every control, and tells the three lists' buttons apart.
TEST_F(Lexitor, everyControlHasAName_theButtonsSayWhichListTheyActOn)
{
    open();
    // The add frame is opened first so that the controls inside it are visible when the names are
    // checked.
    QTest::mouseClick(button("CommandAdd0"), Qt::LeftButton);
    ASSERT_TRUE(frame1()->isVisible());
    // Joined into one string so that a failure prints which controls lack a name.
    EXPECT_EQ(UnnamedControls(form.get()).join('\n').toStdString(), "");
    const QString lists[3] = {"タグ", "属性", "値"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list(i)->accessibleName(), lists[i]);
        EXPECT_EQ(button(QStringLiteral("CommandAdd%1").arg(i))->accessibleName(), lists[i] + "を追加");
        EXPECT_EQ(button(QStringLiteral("CommandDel%1").arg(i))->accessibleName(), lists[i] + "を削除");
    }
}

TEST_F(Lexitor, addingATagWritesTheSortedList)
{
    struct Case
    {
        QString text;
        QStringList shown;
        // Where kTags is expected, no save took place: a save would have written the tags sorted.
        QByteArray file;
    } cases[] = {
        {"TR", {"/TABLE", "A", "TABLE", "TD", "TR"}, "/TABLE\r\nA\r\nTABLE\r\nTD\r\nTR\r\n"},
        // A duplicate is a second, identical entry.
        {"TD", {"/TABLE", "A", "TABLE", "TD", "TD"}, "/TABLE\r\nA\r\nTABLE\r\nTD\r\nTD\r\n"},
        // Blanks around the text are kept, and sort with it.
        {" b ", {" b ", "/TABLE", "A", "TABLE", "TD"}, " b \r\n/TABLE\r\nA\r\nTABLE\r\nTD\r\n"},
        // Blanks only add nothing.
        {"   ", {"/TABLE", "A", "TABLE", "TD"}, kTags},
        // An entry is one line: pasted text keeps its first line.
        {"TR\r\nTH", {"/TABLE", "A", "TABLE", "TD", "TR"}, "/TABLE\r\nA\r\nTABLE\r\nTD\r\nTR\r\n"},
        {"\nTH", {"/TABLE", "A", "TABLE", "TD"}, kTags},
    };
    for (const Case &c : cases) {
        folder.write("Tag1.dat", kTags);
        open();
        select(0, "TABLE");
        QTest::mouseClick(button("CommandAdd0"), Qt::LeftButton);
        EXPECT_TRUE(frame1()->isVisible());
        EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Tag String"));
        EXPECT_FALSE(list(0)->isEnabled());
        // Pasting can bring line breaks into Text1, which the last two cases need.
        QApplication::clipboard()->setText(c.text);
        text1()->paste();
        QTest::mouseClick(button("Command4"), Qt::LeftButton);

        EXPECT_FALSE(frame1()->isVisible()) << c.text.toStdString();
        EXPECT_TRUE(text1()->text().isEmpty());
        EXPECT_TRUE(list(0)->isEnabled());
        EXPECT_EQ(items(list(0)), c.shown) << c.text.toStdString();
        // The selection stays with the entry, not the row: " b " sorts to the top and moves TABLE
        // from row 2 to row 3.
        EXPECT_EQ(list(0)->currentItem()->text(), QStringLiteral("TABLE"));
        EXPECT_EQ(folder.read("Tag1.dat"), c.file) << c.text.toStdString();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Lexitor, cancelAndEmptySelectionsAddNothing)
{
    open();
    QTest::mouseClick(button("CommandAdd0"), Qt::LeftButton);
    QTest::keyClicks(text1(), "TR");
    // Command3 closes the frame and drops the typed text.
    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    EXPECT_FALSE(frame1()->isVisible());
    EXPECT_EQ(folder.read("Tag1.dat"), kTags);

    // "/TABLE" is selected: a closing tag takes no attributes.
    QTest::mouseClick(button("CommandAdd1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, QStringList({"追加できません。"}));
    EXPECT_EQ(dialogs.titles, QStringList({""}));
    EXPECT_FALSE(frame1()->isVisible());

    // No attribute selected: no value can be added.
    QTest::mouseClick(button("CommandAdd2"), Qt::LeftButton);
    EXPECT_FALSE(frame1()->isVisible());
    EXPECT_EQ(folder.read("Tagprop1.dat"), kAttributes);
    EXPECT_EQ(folder.read("PrpValue1.dat"), kValues);
}

TEST_F(Lexitor, valuesAreAppendedAndWrittenInListOrder)
{
    open();
    select(0, "TABLE");
    // Selecting TABLE has already made ALIGN current, so both values go to ALIGN.
    add(2, "center");
    add(2, " justify");
    EXPECT_EQ(items(list(2)), QStringList({"left", "right", "center", " justify"}));
    // Values are not sorted. The count goes from 2 to 4, and the blank before justify is kept
    // after the equals sign.
    EXPECT_EQ(
        folder.read("PrpValue1.dat"),
        "[main]\r\npropsstr=.ALIGN\r\n[ALIGN]\r\nmem=4\r\n1=left\r\n2=right\r\n3=center\r\n4= justify\r\n");
    EXPECT_EQ(folder.read("Tagprop1.dat"), kAttributes);
}

TEST_F(Lexitor, aValueOfANewAttributeGetsItsAttributeListed)
{
    open();
    select(0, "TABLE");
    add(1, "VALIGN");
    EXPECT_EQ(items(list(1)), QStringList({"ALIGN", "BORDER", "VALIGN"}));
    // The whole section of TABLE is written in list order, so ALIGN and BORDER change keys, while
    // the section of A keeps its bytes.
    EXPECT_EQ(folder.read("Tagprop1.dat"), "[main]\r\npropsstr=.TABLE.A\r\n"
                                           "[TABLE]\r\nmem=3\r\n1=ALIGN\r\n2=BORDER\r\n3=VALIGN\r\n"
                                           "[A]\r\nmem=1\r\n1=HREF\r\n");
    select(1, "VALIGN");
    add(2, "top");
    // The first value creates the section at the end of the file and appends .VALIGN to the
    // directory. Until then the value file did not know the attribute.
    EXPECT_EQ(folder.read("PrpValue1.dat"),
              "[main]\r\npropsstr=.ALIGN.VALIGN\r\n[ALIGN]\r\nmem=2\r\n1=left\r\n"
              "2=right\r\n[VALIGN]\r\nmem=1\r\n1=top\r\n");
    EXPECT_TRUE(DirectoryHasName(ReadDirectory(folder.file("PrpValue1.dat"), "no ent"), "valign"));

    // A tag that had no section gets one, and its name in the directory.
    select(0, "TD");
    add(1, "COLSPAN");
    EXPECT_EQ(ReadDirectory(folder.file("Tagprop1.dat"), "no ent"), QStringLiteral(".TABLE.A.TD"));
}

TEST_F(Lexitor, deletingTheLastAttributeWritesACountOfZeroAndKeepsTheKeys)
{
    open();
    select(0, "A");
    ASSERT_EQ(items(list(1)), QStringList({"HREF"}));
    remove(1);
    EXPECT_EQ(list(1)->count(), 0);
    // The directory still names A in the file; the name goes with the next save.
    EXPECT_EQ(folder.read("Tagprop1.dat"), "[main]\r\npropsstr=.TABLE.A\r\n"
                                           "[TABLE]\r\nmem=2\r\n1=BORDER\r\n2=ALIGN\r\n"
                                           "[A]\r\nmem=0\r\n1=HREF\r\n");
    // Readers go by the count, so mem=0 hides the HREF that is still under key 1.
    EXPECT_EQ(ReadSectionEntries(folder.file("Tagprop1.dat"), "A", "no ent"), QStringList());

    select(0, "TABLE");
    select(1, "BORDER");
    remove(1);
    // With BORDER gone, ALIGN is written to key 1 and the old key 2 stays behind, out of reach of
    // mem=1. This save also takes .A out of the directory, since that section now counts zero
    // entries.
    EXPECT_EQ(folder.read("Tagprop1.dat"), "[main]\r\npropsstr=.TABLE\r\n"
                                           "[TABLE]\r\nmem=1\r\n1=ALIGN\r\n2=ALIGN\r\n"
                                           "[A]\r\nmem=0\r\n1=HREF\r\n");
    // Deleting an attribute leaves the values alone.
    EXPECT_EQ(folder.read("PrpValue1.dat"), kValues);
}

TEST_F(Lexitor, deletingLeavesNothingSelectedAndTheListsToTheRightAsTheyWere)
{
    open();
    select(0, "TABLE");
    remove(0);
    EXPECT_EQ(items(list(0)), QStringList({"/TABLE", "A", "TD"}));
    EXPECT_EQ(list(0)->currentRow(), -1);
    EXPECT_EQ(folder.read("Tag1.dat"), "/TABLE\r\nA\r\nTD\r\n");
    EXPECT_EQ(items(list(1)), QStringList({"ALIGN", "BORDER"}));
    EXPECT_EQ(items(list(2)), QStringList({"left", "right"}));
    // Deleting a tag changes the tag list only; its attribute section stays in the file.
    EXPECT_EQ(folder.read("Tagprop1.dat"), kAttributes);

    // Nothing selected: nothing removed.
    remove(0);
    EXPECT_EQ(list(0)->count(), 3);

    // The shown attributes still belong to TABLE, and a delete saves them there.
    select(1, "BORDER");
    remove(1);
    EXPECT_EQ(ReadSectionEntries(folder.file("Tagprop1.dat"), "TABLE", ""), QStringList({"ALIGN"}));
    EXPECT_EQ(items(list(1)), QStringList({"ALIGN"}));

    // Deleting every value of an attribute drops it from the value directory.
    select(1, "ALIGN");
    ASSERT_EQ(items(list(2)), QStringList({"left", "right"}));
    select(2, "left");
    remove(2);
    select(2, "right");
    remove(2);
    // Deleting left writes right to key 1 and leaves key 2; deleting right then only sets mem=0,
    // so right remains under both keys. Unlike an emptied attribute section, the name leaves the
    // value directory with this same save.
    EXPECT_EQ(folder.read("PrpValue1.dat"),
              "[main]\r\npropsstr=\r\n[ALIGN]\r\nmem=0\r\n1=right\r\n2=right\r\n");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Lexitor, removingAnAttributeFromTheDirectoryLeavesLongerNamesWhole)
{
    folder.write("PrpValue1.dat", "[main]\r\npropsstr=.ALIGN.ALIGNMENT\r\n[ALIGN]\r\nmem=1\r\n1=left\r\n"
                                  "[ALIGNMENT]\r\nmem=1\r\n1=x\r\n");
    open();
    select(0, "TABLE");
    select(2, "left");
    remove(2);
    // Cutting out .ALIGN as plain text would also hit the start of .ALIGNMENT and leave MENT.
    EXPECT_EQ(ReadDirectory(folder.file("PrpValue1.dat"), "no ent"), QStringLiteral(".ALIGNMENT"));
}

TEST_F(Lexitor, sectionsAreNamedSoThatTheyAreFoundAgain)
{
    folder.write("Tag1.dat", " b \r\nX]Y\r\n");
    open();
    // Blanks around a tag are not part of its section's name.
    select(0, " b ");
    add(1, "x");
    add(1, "y");
    EXPECT_EQ(items(list(1)), QStringList({"x", "y"}));
    // The second add finds the section made by the first, so b is named once in the directory and
    // counts two entries.
    EXPECT_EQ(folder.read("Tagprop1.dat"), "[main]\r\npropsstr=.TABLE.A.b\r\n"
                                           "[TABLE]\r\nmem=2\r\n1=BORDER\r\n2=ALIGN\r\n"
                                           "[A]\r\nmem=1\r\n1=HREF\r\n[b]\r\nmem=2\r\n1=x\r\n2=y\r\n");
    // A section header ends at "]": such a tag takes no attributes.
    select(0, "X]Y");
    QTest::mouseClick(button("CommandAdd1"), Qt::LeftButton);
    EXPECT_FALSE(frame1()->isVisible());
    EXPECT_EQ(dialogs.messages, QStringList({"追加できません。"}));
}

TEST_F(Lexitor, slotThreeSwitchesAllThreeFiles)
{
    folder.write("Tag3.dat", "p\r\nimg\r\n");
    folder.write("Tagprop3.dat", "[main]\r\npropsstr=.img\r\n[img]\r\nmem=1\r\n1=src\r\n");
    folder.write("PrpValue3.dat", "[main]\r\npropsstr=.src\r\n[src]\r\nmem=1\r\n1=a.png\r\n");
    open();
    select(0, "TABLE");
    // The selection of TABLE does not carry over: img sorts first in the new slot, becomes current
    // and brings up src and a.png.
    chooseSlot(2);
    EXPECT_EQ(form->editor().slot(), 3);
    EXPECT_EQ(items(list(0)), QStringList({"img", "p"}));
    EXPECT_EQ(list(0)->currentRow(), 0);
    EXPECT_EQ(items(list(1)), QStringList({"src"}));
    EXPECT_EQ(items(list(2)), QStringList({"a.png"}));

    add(0, "br");
    // The tag br went in above img, but img is still selected, so alt goes to img. In the same way
    // src stays selected and takes b.png below.
    add(1, "alt");
    add(2, "b.png");
    EXPECT_EQ(folder.read("Tag3.dat"), "br\r\nimg\r\np\r\n");
    EXPECT_EQ(folder.read("Tagprop3.dat"), "[main]\r\npropsstr=.img\r\n[img]\r\nmem=2\r\n1=alt\r\n2=src\r\n");
    EXPECT_EQ(folder.read("PrpValue3.dat"),
              "[main]\r\npropsstr=.src\r\n[src]\r\nmem=2\r\n1=a.png\r\n2=b.png\r\n");
    EXPECT_EQ(folder.read("Tag1.dat"), kTags);
    EXPECT_EQ(folder.read("Tagprop1.dat"), kAttributes);
    EXPECT_EQ(folder.read("PrpValue1.dat"), kValues);

    // A slot without files shows empty lists, and its first save creates the file.
    chooseSlot(4);
    EXPECT_EQ(list(0)->count(), 0);
    EXPECT_EQ(list(1)->count(), 0);
    EXPECT_EQ(list(2)->count(), 0);
    add(0, "HR");
    EXPECT_EQ(folder.read("Tag5.dat"), "HR\r\n");
    // Only the file of the changed list is created, not the whole slot.
    EXPECT_FALSE(QFileInfo::exists(folder.file("Tagprop5.dat")));
}

TEST_F(Lexitor, conversionTurnsAllThreeFilesToOneCase)
{
    struct Case
    {
        const char *option;
        // The text of the section files changes case as a whole, section and key names included:
        // [main] becomes [MAIN] and mem becomes MEM.
        QByteArray tags, attributes, values;
        QStringList shown;
    } cases[] = {
        {"Option1_0",
         "TD\r\nA\r\nTABLE\r\n/TABLE\r\n",
         "[MAIN]\r\nPROPSSTR=.TABLE.A\r\n[TABLE]\r\nMEM=2\r\n1=BORDER\r\n2=ALIGN\r\n[A]\r\nMEM=1\r\n1="
         "HREF\r\n",
         "[MAIN]\r\nPROPSSTR=.ALIGN\r\n[ALIGN]\r\nMEM=2\r\n1=LEFT\r\n2=RIGHT\r\n",
         {"/TABLE", "A", "TABLE", "TD"}},
        {"Option1_1",
         "td\r\na\r\ntable\r\n/table\r\n",
         "[main]\r\npropsstr=.table.a\r\n[table]\r\nmem=2\r\n1=border\r\n2=align\r\n[a]\r\nmem=1\r\n1="
         "href\r\n",
         "[main]\r\npropsstr=.align\r\n[align]\r\nmem=2\r\n1=left\r\n2=right\r\n",
         {"/table", "a", "table", "td"}},
    };
    for (const Case &c : cases) {
        // The last line has no line break and gets one in the converted file. The entries keep
        // their file order, since conversion does not write the sorted list.
        folder.write("Tag1.dat", "td\r\nA\r\nTable\r\n/TABLE");
        folder.write("Tagprop1.dat",
                     "[main]\r\npropsstr=.TABLE.A\r\n[TABLE]\r\nmem=2\r\n1=border\r\n2=ALIGN\r\n"
                     "[A]\r\nmem=1\r\n1=href\r\n");
        folder.write("PrpValue1.dat",
                     "[main]\r\npropsstr=.ALIGN\r\n[ALIGN]\r\nmem=2\r\n1=left\r\n2=right\r\n");
        open();
        form->findChild<QRadioButton *>(QString::fromLatin1(c.option))->setChecked(true);
        QTest::mouseClick(button("Command5"), Qt::LeftButton);
        EXPECT_EQ(folder.read("Tag1.dat"), c.tags) << c.option;
        EXPECT_EQ(folder.read("Tagprop1.dat"), c.attributes) << c.option;
        EXPECT_EQ(folder.read("PrpValue1.dat"), c.values) << c.option;
        EXPECT_EQ(items(list(0)), c.shown);
        EXPECT_EQ(list(0)->currentRow(), 0);
    }

    // Japanese text is not touched; full-width letters change case too.
    folder.write("Tag1.dat", Cp932(QStringLiteral("表ａ\r\n")));
    open();
    // A new window starts with Option1_0 checked, which converts to upper case.
    QTest::mouseClick(button("Command5"), Qt::LeftButton);
    EXPECT_EQ(folder.read("Tag1.dat"), Cp932(QStringLiteral("表Ａ\r\n")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Lexitor, aFailedWriteIsReportedAndTheListShowsTheFile)
{
    // A folder where the file should be cannot be replaced.
    QDir(folder.path()).remove("Tag1.dat");
    QDir(folder.path()).mkdir("Tag1.dat");
    QDir(folder.path()).remove("PrpValue1.dat");
    QDir(folder.path()).mkdir("PrpValue1.dat");
    open();
    // A tag file that cannot be read gives an empty list and no message; the first message comes
    // from the failed add.
    EXPECT_EQ(list(0)->count(), 0);
    add(0, "TR");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("ファイルに書き込めませんでした。\n") +
                                               folder.file("Tag1.dat") + "\n"))
        << dialogs.messages[0].toStdString();
    EXPECT_GT(dialogs.messages[0].size(),
              (QStringLiteral("ファイルに書き込めませんでした。\n") + folder.file("Tag1.dat") + "\n").size());
    // After the failure the list is back to what the file gives, so TR is gone from it.
    EXPECT_EQ(list(0)->count(), 0);

    // The values of ALIGN, once the tag list works again.
    folder.write("Tag3.dat", "TABLE\r\n");
    folder.write("Tagprop3.dat", kAttributes);
    QDir(folder.path()).mkdir("PrpValue3.dat");
    // In slot 3 only the value file is blocked, so the tag and attribute lists load and a value
    // can be added.
    chooseSlot(2);
    ASSERT_EQ(list(1)->currentItem()->text(), QStringLiteral("ALIGN"));
    add(2, "center");
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(folder.file("PrpValue3.dat")))
        << dialogs.messages[1].toStdString();
    EXPECT_EQ(list(2)->count(), 0);
    // The directory in memory is as the file left it: the next save does not name ALIGN.
    EXPECT_EQ(form->editor().tagValList(), QString());
}

TEST_F(Lexitor, whatItWritesReadsBackThroughTheEditorsReaders)
{
    // Entries longer than 255 bytes are read and written whole.
    const QString longValue = QStringLiteral("値").repeated(200);
    folder.write("PrpValue1.dat",
                 Cp932(QStringLiteral("[main]\r\npropsstr=.ALIGN\r\n[ALIGN]\r\nmem=2\r\n1=") + longValue +
                       QStringLiteral("\r\n2=right\r\n")));
    open();
    add(0, QStringLiteral("表"));
    add(0, QStringLiteral("FONT"));
    select(0, "FONT");
    add(1, "COLOR");
    add(1, "SIZE");
    // The entry has an equals sign of its own. Only the first one on the line ends the key, and
    // the rest must come back whole.
    add(1, QStringLiteral("style=\"*\""));
    select(1, "COLOR");
    add(2, "#FF0000");
    add(2, QStringLiteral("赤"));
    select(0, "TABLE");
    select(2, "right");
    remove(2);
    // No new selection is needed: the value list still belongs to ALIGN after the removal, and
    // center takes over key 2.
    add(2, "center");
    EXPECT_TRUE(dialogs.messages.isEmpty());

    EXPECT_EQ(ReadTagList(folder.file("Tag1.dat")),
              QStringList({"/TABLE", "A", "FONT", "TABLE", "TD", "表"}));
    const QString attributes = folder.file("Tagprop1.dat");
    EXPECT_EQ(ReadSectionEntries(attributes, "font", "no ent"),
              QStringList({"COLOR", "SIZE", "style=\"*\""}));
    // No attribute of TABLE was changed, so its section keeps the file order, although the window
    // shows ALIGN first.
    EXPECT_EQ(ReadSectionEntries(attributes, "TABLE", "no ent"), QStringList({"BORDER", "ALIGN"}));
    const QString values = folder.file("PrpValue1.dat");
    EXPECT_EQ(ReadSectionEntries(values, "color", "no ent"), QStringList({"#FF0000", "赤"}));
    EXPECT_EQ(ReadSectionEntries(values, "ALIGN", "no ent"), QStringList({longValue, "center"}));
    EXPECT_TRUE(DirectoryHasName(ReadDirectory(values, "no ent"), "COLOR"));
    EXPECT_EQ(items(list(2)), QStringList({longValue, "center"}));
    EXPECT_EQ(folder.read("Tag1.dat"), Cp932(QStringLiteral("/TABLE\r\nA\r\nFONT\r\nTABLE\r\nTD\r\n表\r\n")));
}

// An installed program: folder holds the shipped dictionaries, which are only read; saves go to
// the user's data folder.
class InstalledLexitor : public Lexitor
{
protected:
    // The first folder is read as the installed one, the second takes the saves. The base fixture
    // gives one path for both.
    DataFolders dataFolders() const override { return {folder.path(), userFolder()}; }
    // The folder is not created here, so a test begins without it unless it writes a file there.
    QString userFolder() const { return home.file("Quillpad"); }
    QByteArray readUser(const QString &name) const { return home.read("Quillpad/" + name); }
    // Compares the folder's file names as well as the contents, so an extra file left by a save
    // fails too. Holds only for tests that leave the files from SetUp as they are.
    void expectShippedUnchanged() const
    {
        EXPECT_EQ(folder.read("Tag1.dat"), kTags);
        EXPECT_EQ(folder.read("Tagprop1.dat"), kAttributes);
        EXPECT_EQ(folder.read("PrpValue1.dat"), kValues);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                  QStringList({"PrpValue1.dat", "Tag1.dat", "Tagprop1.dat"}));
    }

    TestFolder home;
};

TEST_F(InstalledLexitor, firstSaveCopiesTheSlotToTheUserFolder_laterSavesAndReadsUseIt)
{
    open();
    // Opening alone creates nothing; the first save makes the folder.
    EXPECT_FALSE(QFileInfo::exists(userFolder()));
    add(0, "TR");
    EXPECT_EQ(readUser("Tag1.dat"), "/TABLE\r\nA\r\nTABLE\r\nTD\r\nTR\r\n");
    // The other two files of the slot are copied along unchanged, still in their unsorted order.
    EXPECT_EQ(readUser("Tagprop1.dat"), kAttributes);
    EXPECT_EQ(readUser("PrpValue1.dat"), kValues);
    EXPECT_EQ(QDir(userFolder()).entryList(QDir::Files),
              QStringList({"PrpValue1.dat", "Tag1.dat", "Tagprop1.dat"}));

    select(0, "TABLE");
    add(2, "center");
    EXPECT_EQ(readUser("PrpValue1.dat"),
              "[main]\r\npropsstr=.ALIGN\r\n[ALIGN]\r\nmem=3\r\n1=left\r\n2=right\r\n3=center\r\n");
    expectShippedUnchanged();

    // Opened again, the editor shows the user's slot.
    open();
    // TR exists only in the user's tag list. Seeing it shows that this file is read, and that the
    // later save of a value did not copy the installed list over it.
    EXPECT_EQ(items(list(0)), QStringList({"/TABLE", "A", "TABLE", "TD", "TR"}));
    select(0, "TABLE");
    EXPECT_EQ(items(list(2)), QStringList({"left", "right", "center"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(InstalledLexitor, usersOwnFileWinsAndIsNeverReplaced_theOthersComeFromTheInstall)
{
    home.write("Quillpad/Tag1.dat", "TABLE\r\nB\r\n");
    open();
    EXPECT_EQ(items(list(0)), QStringList({"B", "TABLE"}));
    select(0, "TABLE");
    // The fallback works file by file: the tags come from the user's folder, the attributes still
    // from the installed one.
    EXPECT_EQ(items(list(1)), QStringList({"ALIGN", "BORDER"}));
    add(1, "WIDTH");
    // Still unsorted, so the save of an attribute neither rewrote this file nor replaced it with
    // the installed one.
    EXPECT_EQ(readUser("Tag1.dat"), "TABLE\r\nB\r\n");
    EXPECT_EQ(readUser("Tagprop1.dat"), "[main]\r\npropsstr=.TABLE.A\r\n"
                                        "[TABLE]\r\nmem=3\r\n1=ALIGN\r\n2=BORDER\r\n3=WIDTH\r\n"
                                        "[A]\r\nmem=1\r\n1=HREF\r\n");
    EXPECT_EQ(readUser("PrpValue1.dat"), kValues);
    expectShippedUnchanged();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(InstalledLexitor, conversionRewritesTheUsersCopiesOnly)
{
    open();
    form->findChild<QRadioButton *>(QStringLiteral("Option1_1"))->setChecked(true);
    QTest::mouseClick(button("Command5"), Qt::LeftButton);
    // The test data is ASCII, so lowering its bytes gives the exact file expected, with the
    // entries in file order.
    EXPECT_EQ(readUser("Tag1.dat"), kTags.toLower());
    EXPECT_EQ(readUser("Tagprop1.dat"), kAttributes.toLower());
    EXPECT_EQ(readUser("PrpValue1.dat"), kValues.toLower());
    EXPECT_EQ(items(list(0)), QStringList({"/table", "a", "table", "td"}));
    expectShippedUnchanged();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(InstalledLexitor, userFolderThatCannotBeMade_isReportedAndTheListShowsTheInstalledFile)
{
    // A plain file takes the folder's name, so the folder cannot be created. The message then
    // names the folder, not one of the dictionary files.
    home.write("Quillpad", "a file where the folder belongs");
    open();
    add(0, "TR");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("ファイルに書き込めませんでした。\n") +
                                               userFolder() + "\n"))
        << dialogs.messages[0].toStdString();
    EXPECT_EQ(items(list(0)), QStringList({"/TABLE", "A", "TABLE", "TD"}));

    QTest::mouseClick(button("Command5"), Qt::LeftButton);
    // One more message for the whole conversion, not one for each of the three files.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(userFolder())) << dialogs.messages[1].toStdString();
    EXPECT_EQ(items(list(0)), QStringList({"/TABLE", "A", "TABLE", "TD"}));
    expectShippedUnchanged();
}

} // namespace

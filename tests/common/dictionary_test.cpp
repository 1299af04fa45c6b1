/*
 * Checks how dictionary data files are read and written: a plain list with one entry per line, and
 * sections whose numbered keys are counted by mem. The tests put exact bytes into a test folder,
 * call the reader or writer on that path, and compare the returned lists or the bytes left on
 * disk. Comparing bytes matters because line ends, blank entries and the choice between duplicate
 * codes must survive a rewrite.
 */
#include "common/dictionary.h"
#include "common/profilefile.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

namespace {

TEST(Dictionary, slotsNameTheirThreeFiles)
{
    // The slot number goes between the base name and .dat, so 3 gives Tag3.dat. Slot 0 yields the
    // folder path itself, with no file name.
    const DictionaryFiles slot3 = DictionaryFilesForSlot("/opt/q", 3);
    EXPECT_EQ(slot3.tagList, QStringLiteral("/opt/q/Tag3.dat"));
    EXPECT_EQ(slot3.attributes, QStringLiteral("/opt/q/Tagprop3.dat"));
    EXPECT_EQ(slot3.values, QStringLiteral("/opt/q/PrpValue3.dat"));
    const DictionaryFiles none = DictionaryFilesForSlot("/opt/q", 0);
    EXPECT_EQ(none.tagList, QStringLiteral("/opt/q"));
    EXPECT_EQ(none.values, QStringLiteral("/opt/q"));
}

TEST(Dictionary, tagListLinesAreEntriesUnchanged)
{
    TestFolder folder;
    struct Case
    {
        QByteArray bytes;
        QStringList entries;
    } cases[] = {
        {"TABLE\r\n/TABLE\r\n A *\r\n", {"TABLE", "/TABLE", " A *"}},
        {"TABLE\r\n\r\nTR", {"TABLE", "", "TR"}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadTagList(folder.write("Tag1.dat", c.bytes)), c.entries);
    EXPECT_EQ(ReadTagList(folder.file("missing.dat")), QStringList());
    EXPECT_EQ(ReadTagList(folder.path()), QStringList());

    // The empty entry gets its own CRLF too, so a blank line in the file is an entry and must not
    // be dropped.
    ASSERT_TRUE(WriteTagList(folder.file("Tag2.dat"), {QStringLiteral("表"), "", "B"}));
    EXPECT_EQ(folder.read("Tag2.dat"), Cp932(QStringLiteral("表")) + "\r\n\r\nB\r\n");

    // A Shift_JIS list keeps the NEC-selected codes it was written with.
    const QString tag3 = folder.write("Tag3.dat", "\xED\x40\r\n");
    ASSERT_TRUE(WriteTagList(tag3, ReadTagList(tag3) << QStringLiteral("\u4E28")));
    EXPECT_EQ(folder.read("Tag3.dat"), "\xED\x40\r\n\xED\x4C\r\n");
}

TEST(Dictionary, entriesRunFromOneToTheCount)
{
    TestFolder folder;
    struct Case
    {
        QByteArray section;
        QString defaultText;
        QStringList entries;
    } cases[] = {
        {"[t]\r\nmem=3\r\n1=a\r\n2=b\r\n", "no ent", {"a", "b", "no ent"}},
        {"[t]\r\nmem=3\r\n1=a\r\n2=b\r\n", "", {"a", "b", ""}},
        {"[T]\r\nMEM=2.7\r\n1=a\r\n2=b\r\n3=c\r\n", "no ent", {"a", "b"}},
        {"[t]\r\nmem=abc\r\n1=a\r\n", "no ent", {}},
        {"[t]\r\nmem=\r\n1=a\r\n", "no ent", {}},
        {"[t]\r\n1=a\r\n", "no ent", {}},
        {"[t]\r\nmem=1\r\n01=a\r\n", "no ent", {"no ent"}},
        {"[t]\r\nmem=-2\r\n1=a\r\n", "no ent", {}},
        // The first line of a key counts; names are trimmed, values unquoted; file order is free.
        {"[t]\r\nmem=3\r\n1=a\r\n1=b\r\n 3 = \"c\" \r\n2=d\r\n", "no ent", {"a", "d", "c"}},
        // A section ends at the next header; a second section of the same name is not read.
        {"[u]\r\n1=x\r\n[t]\r\nmem=2\r\n1=a\r\n[u]\r\n2=b\r\n[T]\r\n2=c\r\n", "no ent", {"a", "no ent"}},
        {"[t]\r\nmem=2\r\n+1=a\r\n1.0=b\r\n2=\r\n", "no ent", {"no ent", ""}},
    };
    // mem decides the length of the list: 3 with two keys gives two values and one default, and
    // 2.7 counts as 2. A key without a value, as in 2=, gives an empty entry and not the default,
    // while 01 and +1 do not stand for 1.
    for (const Case &c : cases) {
        const QString path = folder.write("Tagprop1.dat", c.section);
        EXPECT_EQ(ReadSectionEntries(path, "t", c.defaultText), c.entries) << c.section.toStdString();
    }
    EXPECT_EQ(ReadSectionEntries(folder.file("missing.dat"), "t", "no ent"), QStringList());
}

TEST(Dictionary, aDamagedCountDoesNotRunAway)
{
    TestFolder folder;
    const QString path = folder.write("p.dat", "[t]\r\nmem=2000000000\r\n1=a\r\n");
    // Filling up to the stored count would make two billion default entries, so the reader has to
    // stop far below it.
    EXPECT_LT(ReadSectionEntries(path, "t", "no ent").size(), 2000);
}

TEST(Dictionary, directoryIsACaseBlindSubstringTest)
{
    EXPECT_TRUE(DirectoryHasName(".ALIGN.BGCOLOR", "align"));
    // COLOR is found inside BGCOLOR, so a hit does not prove that the directory holds exactly that
    // name.
    EXPECT_TRUE(DirectoryHasName(".ALIGN.BGCOLOR", "COLOR"));
    EXPECT_FALSE(DirectoryHasName(".ALIGN", "VALIGN"));
}

TEST(Dictionary, writeSectionKeepsKeysAboveTheCount)
{
    TestFolder folder;
    const QString path = folder.write(
        "Tagprop1.dat", "[main]\r\npropsstr=.TABLE\r\n[TABLE]\r\nmem=3\r\n1=A\r\n2=B\r\n3=C\r\n");
    // Shrinks TABLE from three entries to one: mem becomes 1 and key 1 is replaced, while 2=B and
    // 3=C stay in the file. Reading stops at mem, so they do not come back as entries.
    ASSERT_TRUE(WriteSection(path, ".TABLE.TR", "TABLE", {"X"}));
    ASSERT_TRUE(WriteSection(path, ".TABLE.TR", "TR", {"ALIGN", "VALIGN"}));
    EXPECT_EQ(folder.read("Tagprop1.dat"),
              "[main]\r\npropsstr=.TABLE.TR\r\n[TABLE]\r\nmem=1\r\n1=X\r\n2=B\r\n3=C\r\n"
              "[TR]\r\nmem=2\r\n1=ALIGN\r\n2=VALIGN\r\n");
    EXPECT_EQ(ReadSectionEntries(path, "table", "no ent"), QStringList{"X"});
}

} // namespace

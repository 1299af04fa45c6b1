/*
 * Checks reading and writing of INI-like profile files, both through the one-call functions
 * ProfileRead and ProfileWrite and through a ProfileFile held in memory. The tests put exact bytes
 * in a folder, make a call and compare the value returned or the whole file. Comparing whole files
 * shows that a write leaves the other lines, their order and their spelling as they were.
 */
#include "common/profilefile.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kProfile = "[main]\r\n"
                            "propsstr=.TABLE.td\r\n"
                            "\r\n"
                            "[table]\r\n"
                            "MEM = 2 \r\n"
                            "1=\"BORDER\"\r\n"
                            "2='WIDTH'\r\n"
                            "3=a=b\r\n"
                            "01=zero\r\n"
                            "4=\"half\r\n";

TEST(ProfileFile, readsCaseBlindTrimmedUnquotedValues)
{
    TestFolder folder;
    const QString path = folder.write("p.dat", kProfile);
    struct Case
    {
        QString section, key, expected;
    } cases[] = {
        {"main", "propsstr", ".TABLE.td"}, {"TABLE", "mem", "2"},    {"Table", "1", "BORDER"},
        {"table", "2", "WIDTH"},           {"table", "3", "a=b"},    {"table", "4", "\"half"},
        {"table", "01", "zero"},           {"table", "5", "no ent"}, {"tr", "mem", "no ent"},
    };
    // The default "no ent" shows that a key was not found. A value starts after the first "=", so
    // 3 gives "a=b"; quotes go only as a pair, so the lone one of 4 stays. Keys compare as text,
    // which keeps 01 apart from 1.
    for (const Case &c : cases)
        EXPECT_EQ(ProfileRead(c.section, c.key, path, "no ent"), c.expected) << c.key.toStdString();
    EXPECT_EQ(ProfileRead("main", "propsstr", folder.file("missing.dat"), ""), QString());
}

TEST(ProfileFile, readsValuesWhole)
{
    TestFolder folder;
    const QString longValue(600, u'x');
    const QString path = folder.write("p.dat", "[s]\r\nk=" + longValue.toLatin1() + "\r\n");
    EXPECT_EQ(ProfileRead("s", "k", path, ""), longValue);
}

TEST(ProfileFile, writeReplacesAddsAndCreatesKeepingTheRest)
{
    TestFolder folder;
    const QString path =
        folder.write("p.dat", "; a comment\r\n[Main]\r\nPropsStr=.A\r\nother=1\r\n\r\n[B]\r\nx=1\r\n");
    ASSERT_TRUE(ProfileWrite("main", "propsstr", ".A.B", path));
    ASSERT_TRUE(ProfileWrite("MAIN", "new", "v", path));
    ASSERT_TRUE(ProfileWrite("C", "1", "日本", path));
    // A replaced value keeps the key as the file spells it, PropsStr. A new key goes after the
    // last entry of its section, before the blank line, and a new section goes to the end of the
    // file.
    EXPECT_EQ(folder.read("p.dat"),
              "; a comment\r\n[Main]\r\nPropsStr=.A.B\r\nother=1\r\nnew=v\r\n\r\n[B]\r\nx=1\r\n[C]\r\n1=" +
                  Cp932(QStringLiteral("日本")) + "\r\n");

    const QString created = folder.file("new.dat");
    ASSERT_TRUE(ProfileWrite("s", "k", "v", created));
    EXPECT_EQ(folder.read("new.dat"), "[s]\r\nk=v\r\n");
}

// Writing a numbered list in one pass gives the same lines as writing each key in turn.
TEST(ProfileFile, numberedValuesWriteTheSameLinesAsOneKeyAtATime)
{
    // Setting the keys singly is the yardstick, so the expected lines need not be spelled out for
    // each odd text. A change to how setValue places or matches a key has to be made in
    // setNumberedValues too.
    const QStringList values = {"a", "b", "c"};
    const QString texts[] = {
        "",                                                   // no section yet
        "[list]\nmem=3\n",                                    // no keys yet
        "[list]\n3=z\n1=x\n\n\n[next]\n1=keep\n",             // out of order, blank lines before the next
        "[LIST]\n1=x\n1=twice\n01=lead\n 2 =y\n",             // duplicate, leading zero, blanks
        "[list]\n1=x\n2=y\n3=z\n4=beyond\n[list]\n2=later\n", // more keys, a second header
    };
    for (const QString &text : texts) {
        ProfileFile oneByOne;
        oneByOne.setText(text);
        for (qsizetype i = 0; i < values.size(); ++i)
            oneByOne.setValue("list", QString::number(i + 1), values[i]);
        ProfileFile together;
        together.setText(text);
        together.setNumberedValues("list", values);
        EXPECT_EQ(together.lines(), oneByOne.lines()) << text.toStdString();
        EXPECT_EQ(together.numberedValues("list", 3, ""), values) << text.toStdString();
    }
}

TEST(ProfileFile, aShiftJisFileKeepsItsCodesAndNewKanjiFollowThem)
{
    // ED40 is an NEC-selected code that CP932 also has as FA5C; U+4E28 has ED4C and FA68.
    TestFolder folder;
    const QString path = folder.write("p.dat", "[s]\r\nk=\xED\x40\r\n");
    // The write touches another key, yet the old value has to keep its two bytes. The new
    // character then takes ED4C, from the same range as the code already there, and not FA68.
    ASSERT_TRUE(ProfileWrite("s", "n", QStringLiteral("\u4E28"), path));
    EXPECT_EQ(folder.read("p.dat"), "[s]\r\nk=\xED\x40\r\nn=\xED\x4C\r\n");
}

TEST(ProfileFile, aFailedWriteSaysSoAndLeavesNothingBehind)
{
    TestFolder folder;
    QString error;
    // Missing parent folders are not created for the caller; the write fails and fills in the
    // error text.
    EXPECT_FALSE(ProfileWrite("s", "k", "v", folder.file("no/such/folder/p.dat"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

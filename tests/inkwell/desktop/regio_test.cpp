/*
 * Exercises a registry-like tree of keys and text values that is kept in a JSON file. Keys are
 * reached by a root number and a path separated by backslashes. Failed reads return the text kErr,
 * creating a key returns 0 on failure, and writing and deleting return status codes, so the tests
 * check each kind of answer in its own way. A key below a root has to be created before a value
 * can be written to it, which is the order writeMain keeps.
 */
#include "inkwell/desktop/regio.h"

#include "tests/support/testfolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr auto HKCR = RegIO::HKEY_CLASSES_ROOT;
constexpr auto HKCU = RegIO::HKEY_CURRENT_USER;

struct RegIOTest : ::testing::Test
{
    // Must stay declared before reg, whose initialiser asks it for the store's path.
    TestFolder folder;
    RegIO reg{folder.file("Registry.json")};

    // A key "Main" below HKCU\Software with the value text under name.
    void writeMain(const QString &name, const QString &text)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(reg.RegCreateSubKey(HKCU, "", "Software\\Main"), 0u);
        ASSERT_EQ(reg.RegWriteString(HKCU, "Software\\Main", name, text), RegIO::kOk);
    }
};

TEST_F(RegIOTest, createAndWrite_storeFileHoldsTheTreeExactly)
{
    // One call creates both levels, htmlfile and shell.
    EXPECT_NE(reg.RegCreateSubKey(HKCR, "", "htmlfile\\shell"), 0u);
    EXPECT_EQ(reg.RegWriteString(HKCR, "htmlfile\\shell", "", "Quillpadで編集"), RegIO::kOk);
    EXPECT_EQ(reg.RegWriteString(HKCR, "htmlfile", "x", "1"), RegIO::kOk);
    // Compares the file byte for byte. A key's default value is stored under the empty name, and
    // "keys" or "values" is left out where a key has none: shell has no "keys", the root no
    // "values".
    EXPECT_EQ(folder.read("Registry.json"),
              QByteArray("{\n"
                         "    \"HKEY_CLASSES_ROOT\": {\n"
                         "        \"keys\": {\n"
                         "            \"htmlfile\": {\n"
                         "                \"keys\": {\n"
                         "                    \"shell\": {\n"
                         "                        \"values\": {\n"
                         "                            \"\": \"Quillpadで編集\"\n"
                         "                        }\n"
                         "                    }\n"
                         "                },\n"
                         "                \"values\": {\n"
                         "                    \"x\": \"1\"\n"
                         "                }\n"
                         "            }\n"
                         "        }\n"
                         "    }\n"
                         "}\n"));
    // A second object on the same path has to get the value from the file, and the changed case
    // shows that key names match regardless of it.
    EXPECT_EQ(RegIO(folder.file("Registry.json")).RegReadString(HKCR, "HTMLFILE\\Shell", ""),
              "Quillpadで編集");
}

TEST_F(RegIOTest, readString_cases)
{
    writeMain("Install Directory", "/opt/nav");
    // 1023 bytes is the longest text that can be read back; one more gives kErr although the write
    // succeeded.
    writeMain("limit", QString(1023, u'a'));
    writeMain("over", QString(1024, u'a'));
    // Japanese text counts two bytes a character in the system code page.
    writeMain("kanjiLimit", QString(511, u'漢') + u'a');
    // 512 characters of two bytes make 1024, one too many, while 511 of them plus one "a" make
    // 1023 and still fit.
    writeMain("kanjiOver", QString(512, u'漢'));
    // Reading stops at the embedded null, so only "ab" comes back.
    writeMain("nul", QString("ab") + QChar(0) + "cd");
    writeMain("errText", "err");
    const struct
    {
        std::uint32_t root;
        QString key, name, expected;
    } cases[] = {
        {HKCU, "Software\\Main", "Install Directory", "/opt/nav"},
        {HKCU, "software\\MAIN", "install directory", RegIO::kErr}, // value names keep their case
        {HKCU, "SOFTWARE\\main", "Install Directory", "/opt/nav"},  // key names do not
        {HKCU, "Software\\Main", "", RegIO::kErr},                  // no default value
        {HKCU, "Software\\Main", "missing", RegIO::kErr},
        {HKCU, "Software\\Other", "Install Directory", RegIO::kErr},
        {HKCR, "Software\\Main", "Install Directory", RegIO::kErr},
        {0x80000002u, "Software\\Main", "Install Directory", RegIO::kErr},
        {HKCU, "Software\\Main", "limit", QString(1023, u'a')},
        {HKCU, "Software\\Main", "over", RegIO::kErr},
        {HKCU, "Software\\Main", "kanjiLimit", QString(511, u'漢') + u'a'},
        {HKCU, "Software\\Main", "kanjiOver", RegIO::kErr},
        {HKCU, "Software\\Main", "nul", "ab"},
        {HKCU, "Software\\Main", "errText", "err"}, // indistinguishable from a failure
    };
    for (const auto &c : cases)
        EXPECT_EQ(reg.RegReadString(c.root, c.key, c.name), c.expected)
            << c.key.toStdString() << " / " << c.name.toStdString();
}

TEST_F(RegIOTest, enumSubKey_namesInCaseBlindOrder_errPastTheEnd)
{
    // Created out of order on purpose: the index counts through sorted names. "gamma\deep" adds
    // gamma to T, while deep lies one level lower and is not listed there.
    for (const char *name : {"beta", "Alpha", "gamma\\deep"})
        ASSERT_NE(reg.RegCreateSubKey(HKCR, "", QString("T\\") + name), 0u);
    EXPECT_EQ(reg.RegEnumSubKey(HKCR, "T", 0), "Alpha");
    EXPECT_EQ(reg.RegEnumSubKey(HKCR, "T", 1), "beta");
    EXPECT_EQ(reg.RegEnumSubKey(HKCR, "T", 2), "gamma");
    // Three subkeys have the indices 0 to 2, so 3 is past the end. A caller can count upwards
    // until kErr.
    EXPECT_EQ(reg.RegEnumSubKey(HKCR, "T", 3), RegIO::kErr);
    EXPECT_EQ(reg.RegEnumSubKey(HKCR, "T\\beta", 0), RegIO::kErr); // a key without subkeys
    // A key that does not exist answers just like one without subkeys.
    EXPECT_EQ(reg.RegEnumSubKey(HKCR, "U", 0), RegIO::kErr);
}

TEST_F(RegIOTest, createSubKey_needsItsParent_keepsWhatExists)
{
    EXPECT_EQ(reg.RegCreateSubKey(HKCR, "htmlfile\\shell", "Edit\\Command"), 0u);
    // The failed call left no part of the path behind.
    EXPECT_EQ(reg.RegEnumSubKey(HKCR, "", 0), RegIO::kErr);

    ASSERT_NE(reg.RegCreateSubKey(HKCR, "", "htmlfile\\shell\\Edit"), 0u);
    ASSERT_EQ(reg.RegWriteString(HKCR, "htmlfile\\shell\\Edit", "", "caption"), RegIO::kOk);
    // Creating again, spelt in another case, opens the keys that are there.
    EXPECT_NE(reg.RegCreateSubKey(HKCR, "HTMLFILE\\shell", "edit\\Command"), 0u);
    // The value written before the second create is still there, so existing keys were opened and
    // not replaced.
    EXPECT_EQ(reg.RegReadString(HKCR, "htmlfile\\shell\\Edit", ""), "caption");
    // The first spelling is kept, and the next index gives kErr, so no second key "edit" was added
    // beside it.
    EXPECT_EQ(reg.RegEnumSubKey(HKCR, "htmlfile\\shell", 0), "Edit");
    EXPECT_EQ(reg.RegEnumSubKey(HKCR, "htmlfile\\shell", 1), RegIO::kErr);
    EXPECT_EQ(reg.RegEnumSubKey(HKCR, "htmlfile\\shell\\Edit", 0), "Command");
}

TEST_F(RegIOTest, writeAndDelete_statusCodes)
{
    ASSERT_NE(reg.RegCreateSubKey(HKCR, "", "T\\shell\\Edit\\Command"), 0u);
    EXPECT_EQ(reg.RegWriteString(HKCR, "T\\missing", "", "x"), RegIO::kFileNotFound);
    // An unknown root has a status of its own, distinct from a missing key below a known root.
    EXPECT_EQ(reg.RegWriteString(0x1234u, "T", "", "x"), RegIO::kInvalidHandle);
    EXPECT_EQ(reg.RegDeleteSubKey(HKCR, "T\\missing", "Edit"), RegIO::kFileNotFound);
    EXPECT_EQ(reg.RegDeleteSubKey(HKCR, "T\\shell", "Other"), RegIO::kFileNotFound);
    // The last argument names one direct subkey, not a path: T\shell\Edit exists, yet it cannot be
    // deleted from T.
    EXPECT_EQ(reg.RegDeleteSubKey(HKCR, "T", "shell\\Edit"), RegIO::kFileNotFound);
    // A key with subkeys stays; deleting the deepest key first works.
    EXPECT_EQ(reg.RegDeleteSubKey(HKCR, "T\\shell", "Edit"), RegIO::kAccessDenied);
    EXPECT_EQ(reg.RegDeleteSubKey(HKCR, "T\\shell\\Edit", "command"), RegIO::kOk);
    EXPECT_EQ(reg.RegDeleteSubKey(HKCR, "T\\shell", "Edit"), RegIO::kOk);
    EXPECT_EQ(reg.RegEnumSubKey(HKCR, "T\\shell", 0), RegIO::kErr);
    // A repeated delete reports the missing key instead of success.
    EXPECT_EQ(reg.RegDeleteSubKey(HKCR, "T\\shell", "Edit"), RegIO::kFileNotFound);
}

TEST_F(RegIOTest, unreadableStore_readsErr_writesNothing)
{
    // JSON that breaks off in the middle. The object was constructed before this file existed, so
    // the kStoreCorrupt answers below show that the store is read at the call.
    const QByteArray damaged = "{\"HKEY_CURRENT_USER\": {\"keys\": ";
    folder.write("Registry.json", damaged);
    EXPECT_EQ(reg.RegReadString(HKCU, "", ""), RegIO::kErr);
    EXPECT_EQ(reg.RegEnumSubKey(HKCU, "", 0), RegIO::kErr);
    EXPECT_EQ(reg.RegCreateSubKey(HKCU, "", "A"), 0u);
    EXPECT_EQ(reg.RegWriteString(HKCU, "", "", "x"), RegIO::kStoreCorrupt);
    EXPECT_EQ(reg.RegDeleteSubKey(HKCU, "", "A"), RegIO::kStoreCorrupt);
    // Refused writes leave the damaged bytes alone, so whatever can still be recovered from them
    // is not overwritten by an empty tree.
    EXPECT_EQ(folder.read("Registry.json"), damaged);
}

TEST(RegIOStore, missingStore_readsErr_firstWriteMakesFolderAndFile)
{
    TestFolder folder;
    RegIO reg(folder.file("Inkwell/Registry.json"));
    EXPECT_EQ(reg.RegReadString(HKCU, "", ""), RegIO::kErr);
    // Reading a missing store does not create it.
    EXPECT_FALSE(QFile::exists(reg.storePath()));
    // The empty path means the root itself, which needs no RegCreateSubKey first. The write also
    // has to make the Inkwell folder, which does not exist yet.
    EXPECT_EQ(reg.RegWriteString(HKCU, "", "v", "1"), RegIO::kOk);
    EXPECT_EQ(reg.RegReadString(HKCU, "", "v"), "1");
}

} // namespace

/*
 * Checks the cache through which tag lists, sections and directories are read from dictionary
 * files. The tests rewrite a file under an unchanged path and ask the same cache again, so its
 * answers must follow the file on disk. A file over the size limit yields nothing and is reported
 * through the dialogs once per version, while a missing file yields nothing silently.
 */
#include "inkwell/assist/assistdictionary.h"

#include "common/dialogs.h"
#include "tests/support/testfolders.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A dictionary of exactly size bytes: a section "t" with two entries and a directory naming it,
// padded with a comment line.
QByteArray dictionaryOfSize(qint64 size)
{
    QByteArray bytes = "[main]\r\npropsstr=.t\r\n[t]\r\nmem=2\r\n1=b\r\n2=a\r\n;";
    // The filler takes what remains after the fixed text and the closing line break of two bytes.
    // The size must therefore be at least the fixed text plus 2, or the result comes out longer
    // than asked.
    bytes += QByteArray(size - bytes.size() - 2, 'x');
    bytes += "\r\n";
    return bytes;
}

// Wraps one way of reading the cache, so that the same size steps can run against each of them. It
// returns true only if the expected content came back.
struct Reader
{
    const char *name;
    std::function<bool(DictionaryCache &, const QString &)> readsEntries;
};

// The section reader asks for "T" although the file says [t], and expects a before b although b is
// stored first, so it also covers case and sorting.
const Reader kReaders[] = {
    {"tag list", [](DictionaryCache &d, const QString &p) { return !d.tagList(p).isEmpty(); }},
    {"section",
     [](DictionaryCache &d, const QString &p) {
         return d.sectionEntries(p, "T") == QStringList{"a", "b"};
     }},
    {"directory", [](DictionaryCache &d, const QString &p) { return d.directory(p) == ".t"; }},
};

TEST(DictionaryCache, aFileUpToTheLimitIsRead_aLargerOneIsRefusedAndNamedOnce)
{
    // Folder, dialogs and cache are new for each reader, so the message counts start at zero and
    // no reader profits from what another one loaded.
    for (const Reader &reader : kReaders) {
        SCOPED_TRACE(reader.name);
        TestFolder folder;
        ScriptedDialogs dialogs;
        DictionaryCache dictionaries(dialogs);
        const QString path = folder.write("Tagprop1.dat", dictionaryOfSize(kDictionaryFileLimit));
        EXPECT_TRUE(reader.readsEntries(dictionaries, path));
        EXPECT_TRUE(dialogs.messages.isEmpty());

        // One byte over the limit, under the same path: the content cached a moment ago must not
        // be served any more.
        folder.write("Tagprop1.dat", dictionaryOfSize(kDictionaryFileLimit + 1));
        EXPECT_FALSE(reader.readsEntries(dictionaries, path));
        EXPECT_FALSE(reader.readsEntries(dictionaries, path)) << "every key looks again";
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0], "辞書ファイルが大きすぎるため読み込みません。\n" + path);

        // Another version of the file is told again; one back under the limit is read.
        folder.write("Tagprop1.dat", dictionaryOfSize(kDictionaryFileLimit + 2));
        EXPECT_FALSE(reader.readsEntries(dictionaries, path));
        EXPECT_EQ(dialogs.messages.size(), 2);
        folder.write("Tagprop1.dat", dictionaryOfSize(1000));
        EXPECT_TRUE(reader.readsEntries(dictionaries, path));
        EXPECT_EQ(dialogs.messages.size(), 2);
    }
}

TEST(DictionaryCache, sectionsComeSortedAndFollowTheFileWhenItChanges)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    DictionaryCache dictionaries(dialogs);
    const QString path = folder.write("Tagprop1.dat", "[TD]\r\nmem=4\r\n1=b\r\n2=A\r\n3=c\r\n");
    // mem promises four entries but only three exist; the missing fourth comes back as kNoEntry.
    EXPECT_EQ(dictionaries.sectionEntries(path, "td"), (QStringList{"A", "b", "c", kNoEntry}));
    EXPECT_EQ(dictionaries.sectionEntries(path, "TD"), (QStringList{"A", "b", "c", kNoEntry}));
    folder.write("Tagprop1.dat", "[td]\r\nmem=1\r\n1=z\r\n");
    EXPECT_EQ(dictionaries.sectionEntries(path, "td"), QStringList{"z"});
}

TEST(DictionaryCache, missingFilesAreNotReported)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    DictionaryCache dictionaries(dialogs);
    EXPECT_EQ(dictionaries.tagList(folder.file("Tag1.dat")), QStringList());
    EXPECT_EQ(dictionaries.sectionEntries(folder.file("Tagprop1.dat"), "t"), QStringList());
    // Here the path is a folder, which cannot be read as a file. The directory then answers
    // kNoEntry, not an empty string.
    EXPECT_EQ(dictionaries.directory(folder.path()), kNoEntry);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace

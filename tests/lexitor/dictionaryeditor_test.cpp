/*
 * Checks the helpers under the dictionary editor: sorted insertion, and finding and removing names
 * in a dotted directory string.
 */
#include "lexitor/dictionaryeditor.h"

#include <gtest/gtest.h>

namespace {

TEST(DictionaryEditor, sortedListsIgnoreCaseAndKeepEqualEntriesInArrivalOrder)
{
    QStringList list;
    for (const char *entry : {"td", "TABLE", "/TABLE", "A", "a", "Td", "b"})
        InsertSorted(list, QString::fromLatin1(entry));
    EXPECT_EQ(list, QStringList({"/TABLE", "A", "a", "b", "TABLE", "td", "Td"}));
    // B equals b when case is ignored and goes after it: /TABLE, A, a and b fill 0 to 3, so the
    // result is 4.
    EXPECT_EQ(InsertSorted(list, "B"), 4);
}

TEST(DictionaryEditor, directoryNamesWholeSectionsOnly)
{
    struct Case
    {
        QString directory;
        QString name;
        bool named;
        // Lookup ignores case and accepts a first name without a dot. Removal is case-sensitive,
        // needs the dot and takes out each whole match.
        QString without;
    } cases[] = {
        {".ALIGN.COLS", "cols", true, ".ALIGN.COLS"},
        {".ALIGN.COLS", "COLS", true, ".ALIGN"},
        {".COLSPAN", "COLS", false, ".COLSPAN"},
        {".COLS.COLSPAN.COLS", "COLS", true, ".COLSPAN"},
        {"TABLE.TD", "TABLE", true, "TABLE.TD"},
        {".A.HREF", "HREF", true, ".A"},
        {"", "A", false, ""},
        {".A", "", false, ".A"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DirectoryNamesSection(c.directory, c.name), c.named) << c.directory.toStdString();
        EXPECT_EQ(DirectoryWithout(c.directory, c.name), c.without) << c.directory.toStdString();
    }
}

} // namespace

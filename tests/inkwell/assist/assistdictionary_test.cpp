#include "inkwell/assist/assistdictionary.h"

#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

namespace {

TEST(DictionaryCache, sectionsComeSortedAndFollowTheFileWhenItChanges)
{
    TestFolder folder;
    DictionaryCache dictionaries;
    const QString path = folder.write("Tagprop1.dat", "[TD]\r\nmem=4\r\n1=b\r\n2=A\r\n3=c\r\n");
    EXPECT_EQ(dictionaries.sectionEntries(path, "td"), (QStringList{"A", "b", "c", kNoEntry}));
    EXPECT_EQ(dictionaries.sectionEntries(path, "TD"), (QStringList{"A", "b", "c", kNoEntry}));
    folder.write("Tagprop1.dat", "[td]\r\nmem=1\r\n1=z\r\n");
    EXPECT_EQ(dictionaries.sectionEntries(path, "td"), QStringList{"z"});
}

} // namespace

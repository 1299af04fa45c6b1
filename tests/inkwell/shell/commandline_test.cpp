/*
 * Checks how a command line is cleaned: quotes go, and a bare name gains the given folder.
 */
#include "inkwell/shell/commandline.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, cleansQuotesAndRebuildsFromTheListedName)
{
    TestFolder folder;
    folder.write("my page.HTML", "");
    // A path to a file that does not exist shrinks to its folder with a slash, as b.htm does in
    // the last row.
    struct Case
    {
        QString commandLine, expected;
    } cases[] = {
        {"", ""},
        {"\"" + folder.file("my page.HTML") + "\"", folder.file("my page.HTML")},
        {folder.file("none.htm"), folder.path() + "/"},
        {"my page.HTML", folder.file("my page.HTML")},
        {"\"" + folder.file("my page.HTML") + "\" \"" + folder.file("b.htm") + "\"",
         folder.file("my page.HTML") + " " + folder.path() + "/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CleanCommandLine(c.commandLine, folder.path()), c.expected) << c.commandLine.toStdString();
}

} // namespace

#include "inkwell/shell/htmdocument.h"
#include "inkwell/shell/textslices.h"
#include "tests/support/testfolders.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(DocumentText, offsetsCountingCrLfBecomeBoxPositions)
{
    struct Case
    {
        QString box;
        int offset, position;
    } cases[] = {
        {"ab\ncd", 0, 0}, {"ab\ncd", 2, 2},  {"ab\ncd", 3, 2},
        {"ab\ncd", 4, 3}, {"ab\ncd", 99, 5}, {"<html>\n<head>\n   <meta", 20, 18},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BoxPositionOfOffset(c.box, c.offset), c.position) << c.box.toStdString() << " " << c.offset;
}

TEST(DocumentFiles, siblingsReplaceOnlyTheLastComponent)
{
    EXPECT_EQ(SiblingPath("/a/b.htm/b.htm", "mokatmpb.htm"), "/a/b.htm/mokatmpb.htm");
    EXPECT_EQ(SiblingPath("/b.htm", "BkMOKAb.htm"), "/BkMOKAb.htm");
    EXPECT_EQ(WorkingCopyName("Page.HTM"), "mokatmpPage.HTM");
    EXPECT_EQ(BackupName("Page.HTM"), "BkMOKAPage.HTM");
}

TEST(OverwriteFiles, backupHoldsThePreviousContentAndTheDocumentTheWorkingCopy)
{
    TestFolder folder;
    const QString w = folder.write("mokatmpa.htm", "new\r\n");
    const QString d = folder.write("a.htm", "old");
    const QString b = folder.write("BkMOKAa.htm", "older");
    EXPECT_TRUE(OverwriteDocumentFromWorkingCopy(w, d, b).ok);
    EXPECT_EQ(folder.read("a.htm"), "new\r\n");
    EXPECT_EQ(folder.read("BkMOKAa.htm"), "old");
    EXPECT_EQ(folder.read("mokatmpa.htm"), "new\r\n");
}

TEST(OverwriteFiles, aMissingWorkingCopyLeavesEverythingAsItWas)
{
    TestFolder folder;
    const QString d = folder.write("a.htm", "old");
    const FileStep step =
        OverwriteDocumentFromWorkingCopy(folder.file("mokatmpa.htm"), d, folder.file("BkMOKAa.htm"));
    EXPECT_FALSE(step.ok);
    EXPECT_EQ(step.file, folder.file("mokatmpa.htm"));
    EXPECT_FALSE(step.error.isEmpty());
    EXPECT_EQ(folder.read("a.htm"), "old");
    EXPECT_FALSE(QFileInfo::exists(folder.file("BkMOKAa.htm")));
}

TEST(SliceEnd, endsAfterALineBreakAndNeverSplitsACharacter)
{
    const QString pair = QString::fromUcs4(U"\U00020B9F"); // one character, two UTF-16 units
    struct Case
    {
        QString text;
        qsizetype from;
        qsizetype maxLength;
        qsizetype expected;
    } cases[] = {
        {"ab\ncd\nef", 0, 5, 3},       // the last break within the slice
        {"ab\ncd\nef", 0, 6, 6},       // a break as the slice's last character
        {"ab\ncd\nef", 3, 4, 6},       // counted from the slice's start
        {"ab\ncd\nef", 6, 100, 8},     // the rest fits: it all goes
        {"abcdef", 0, 4, 4},           // no break: cut at the length
        {"abc" + pair + "d", 0, 4, 5}, // ... but not inside a pair
        {"abc" + pair + "d", 0, 3, 3}, // a pair just after the cut stays whole
        {"", 0, 4, 0},                 // nothing to slice
        {"abc", 0, 0, 1},              // a slice is never empty
    };
    for (const Case &c : cases)
        EXPECT_EQ(SliceEnd(c.text, c.from, c.maxLength), c.expected)
            << c.text.toStdString() << " from " << c.from;
}

} // namespace

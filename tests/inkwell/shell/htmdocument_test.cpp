/*
 * Runs a document through its life on disk without a window: read, loaded, edited, saved and
 * replaced by another. Reading is a static step that leaves the document alone, so a failed read
 * can be dropped before beginLoading and finishLoading change any state. The tag is "open" between
 * those two calls and the working copy's path after them.
 */
#include "inkwell/shell/htmdocument.h"
#include "tests/support/testfolders.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Opens fname as the session does, without a box.
void open(HtmDocument &document, const QString &fname)
{
    const HtmDocument::Read read = HtmDocument::ReadDocument(FilesOfDocument(fname, QString()));
    // A failed ASSERT leaves this helper only; the calling test still runs on.
    ASSERT_TRUE(read.step.ok) << read.step.error.toStdString();
    document.beginLoading(read);
    EXPECT_EQ(document.state(), HtmDocument::State::Loading);
    EXPECT_EQ(document.tag(), "open");
    document.finishLoading(read);
}

TEST(HtmDocument, openWritesTheWorkingCopy_openingAnotherDeletesIt_overwriteKeepsTheBackup)
{
    TestFolder folder;
    HtmDocument document;
    EXPECT_EQ(document.tag(), "");

    const QByteArray bytes = Cp932("<p>日本語</p>\r\n");
    open(document, folder.write("a.htm", bytes));
    EXPECT_EQ(document.tag(), folder.file("mokatmpa.htm"));
    EXPECT_EQ(folder.read("mokatmpa.htm"), bytes);
    EXPECT_EQ(document.Srcboxstr(), "<p>日本語</p>\n");
    EXPECT_EQ(document.encoding(), TextEncoding::Cp932);

    // Set by hand, as no box is typed in here, so that the save can be seen to clear it.
    document.setEditFrg(true);
    ASSERT_TRUE(document.writeWorkingCopy("<p>新</p>").ok);
    const FileStep saved = document.overwriteFromWorkingCopy();
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_FALSE(document.EditFrg());
    // The save went out in the document's own encoding, with line ends as CR LF and one added
    // after the last line.
    EXPECT_EQ(folder.read("a.htm"), Cp932("<p>新</p>\r\n"));
    EXPECT_EQ(folder.read("BkMOKAa.htm"), bytes);

    open(document, folder.write("b.htm", "b"));
    EXPECT_FALSE(QFileInfo::exists(folder.file("mokatmpa.htm")));
    EXPECT_TRUE(QFileInfo::exists(folder.file("mokatmpb.htm")));
    document.removeWorkingCopy();
    EXPECT_FALSE(QFileInfo::exists(folder.file("mokatmpb.htm")));
}

TEST(HtmDocument, newDocumentsTakeTheFirstFreeNumberAndTheTemplate)
{
    TestFolder program;
    const QString folder = program.file("HtmNew");
    const HtmDocument::Made first = HtmDocument::MakeNewDocument(folder, program.file("Template.dat"));
    ASSERT_TRUE(first.step.ok);
    EXPECT_EQ(first.path, folder + "/0NewHtm.Htm");
    EXPECT_EQ(program.read("HtmNew/0NewHtm.Htm"), Cp932(NewHtmlText()));

    // The template is looked for on each call, so one that appears later is used by the next
    // document.
    program.write("Template.dat", Cp932("<html>テンプレート</html>"));
    const HtmDocument::Made second = HtmDocument::MakeNewDocument(folder, program.file("Template.dat"));
    EXPECT_EQ(second.path, folder + "/1NewHtm.Htm");
    EXPECT_EQ(program.read("HtmNew/1NewHtm.Htm"), Cp932("<html>テンプレート</html>\r\n"));

    // A plain file stands where a parent folder is needed, so HtmNew cannot be made under it.
    program.write("file", "x");
    const HtmDocument::Made blocked = HtmDocument::MakeNewDocument(program.file("file/HtmNew"), QString());
    EXPECT_FALSE(blocked.step.ok);
    EXPECT_TRUE(blocked.folderMissing);
}

} // namespace

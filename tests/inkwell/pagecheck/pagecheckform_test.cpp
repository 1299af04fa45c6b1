/*
 * Drives the page-check window with key and mouse events and compares its list, its note and the
 * source box's caret and text with what a fixed page must give. A check answers later through the
 * checked signal, so tests connect a spy, start the check and let the event loop run until the
 * signal comes. Findings hold the line and column of the text as it was checked, which is why some
 * tests edit the text between a check and its use.
 */
#include "inkwell/pagecheck/pagecheckform.h"
#include "common/storedgeometry.h"
#include "common/widgets/placement.h"
#include "tests/support/testfolders.h"
#include "tests/support/testsourceeditor.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The page of the issue: an unclosed <b>, a link in the wrong letter case, an anchor with no
// target and four images without a size.
const QString kPage = "<!DOCTYPE html>\n<html><head><title>テスト</title></head><body>\n"
                      "<p><b>太字のまま</p>\n"
                      "<p><a href=\"Photo.JPG\">写真</a> <a href=\"#top\">上へ</a></p>\n"
                      "<p><img src=\"a.png\" alt=\"a\"><img src=\"b.png\" alt=\"b\">\n"
                      "<IMG SRC=\"c.png\" ALT=\"c\"><img src=\"d.png\" alt=\"d\" width=\"40\"></p>\n"
                      "</body></html>\n";

// The window over a box of its own, its page saved in a folder beside real images.
struct PageCheckFormTest : ::testing::Test
{
    TestFolder site;
    TestSourceEditor editor;
    // The window asks for this path through a lambda, so a test can clear it later and the next
    // check treats the page as unsaved. It stands below site because members are initialised in
    // the order they are declared.
    QString documentPath = site.file("index.html");
    // Becomes null when the window is deleted from elsewhere, as after Esc, so the delete in the
    // destructor then has nothing to do and cannot free it twice.
    QPointer<PageCheckForm> form;

    PageCheckFormTest()
    {
        site.write("photo.jpg", "x");
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (const char *name : {"a.png", "b.png", "c.png", "d.png"})
            image.save(site.file(name));
        editor.setText(kPage);
        editor.owner()->show();
        form = new PageCheckForm(editor, [this] { return documentPath; });
        form->show();
        form->activateWindow();
    }
    ~PageCheckFormTest() override { delete form; }

    // Runs the check and waits for its result.
    void checkAndWait()
    {
        // wait sees only signals that arrive while it runs, so the result has to come from the
        // event loop and not inside check(). A failed ASSERT leaves just this helper; the test
        // that called it goes on.
        QSignalSpy checked(form, &PageCheckForm::checked);
        form->check();
        ASSERT_TRUE(checked.wait(10000));
    }
    void waitForResult()
    {
        QSignalSpy checked(form, &PageCheckForm::checked);
        ASSERT_TRUE(checked.wait(10000));
    }

    // The list's rows as "line:column kind message".
    QStringList rows() const
    {
        QStringList described;
        for (int i = 0; i < form->list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = form->list()->topLevelItem(i);
            described << row->text(0) + ":" + row->text(1) + " " + row->text(2) + " " + row->text(3);
        }
        return described;
    }
    // Finds the first row whose text begins with start, or -1. The kind belongs in the prefix
    // where two findings share a place: "5:4" gives row 4, the warning, while "5:4 画像" gives row
    // 5.
    int rowOf(const QString &start) const
    {
        const QStringList described = rows();
        for (int i = 0; i < described.size(); ++i) {
            if (described[i].startsWith(start))
                return i;
        }
        return -1;
    }
    // The box's window becomes the active one, with the focus in the box.
    bool boxHasFocus() const
    {
        return QTest::qWaitFor([this] { return editor.srcBox()->hasFocus(); }, 2000);
    }
    // Qt counts from 0 and the list from 1, so column 40 is index 39 of the line.
    int caretLine() const { return editor.srcBox()->textCursor().blockNumber() + 1; }
    int caretColumn() const { return editor.srcBox()->textCursor().positionInBlock() + 1; }
};

TEST_F(PageCheckFormTest, keyboardOnly_listsEachFinding_enterPutsTheCaretThereAndTheFocusInTheBox)
{
    EXPECT_EQ(form->windowTitle(), "チェック結果");
    checkAndWait();
    EXPECT_EQ(
        rows().join("\n").toStdString(),
        QStringList({"3:4 警告 missing </b> before </p>", "4:4 警告 inserting implicit <b>",
                     "4:13 リンク 「Photo.JPG」は大文字と小文字が違います。ファイルは「photo.jpg」です。",
                     "4:40 アンカー 「#top」の行き先 (id または <a name>) がページにありません。",
                     "5:4 警告 inserting implicit <b>",
                     "5:4 画像 <img> に width と height がありません。画像は 20×10 ピクセルです。",
                     "5:29 画像 <img> に width と height がありません。画像は 20×10 ピクセルです。",
                     "6:1 画像 <img> に width と height がありません。画像は 20×10 ピクセルです。",
                     "6:26 画像 <img> に height がありません。画像は 20×10 ピクセルです。"})
            .join("\n")
            .toStdString());
    EXPECT_EQ(form->note()->text(), "9 件見つかりました。");
    EXPECT_TRUE(form->list()->hasFocus());

    // Down to the anchor's row, then Enter.
    const int anchor = rowOf("4:40");
    // rowOf gives 3 here, and three Downs reach that row only if the check left the first row
    // current.
    for (int i = 0; i < anchor; ++i)
        QTest::keyClick(form->list(), Qt::Key_Down);
    QTest::keyClick(form->list(), Qt::Key_Return);
    EXPECT_EQ(caretLine(), 4);
    EXPECT_EQ(caretColumn(), 40);
    EXPECT_EQ(editor.srcBox()->textCursor().block().text().mid(39, 4), "#top");
    EXPECT_TRUE(boxHasFocus());
    EXPECT_EQ(editor.changes, 0);
}

TEST_F(PageCheckFormTest, doubleClickOnARow_putsTheCaretThere)
{
    checkAndWait();
    QTreeWidgetItem *row = form->list()->topLevelItem(rowOf("3:4"));
    // visualItemRect answers in the viewport's coordinates, so the clicks go to the viewport and
    // not to the list itself.
    const QPoint centre = form->list()->visualItemRect(row).center();
    // A double-click is a click, then a second press that the system calls a double-click.
    QTest::mouseClick(form->list()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(form->list()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(caretLine(), 3);
    EXPECT_EQ(caretColumn(), 4);
    EXPECT_TRUE(boxHasFocus());
}

TEST_F(PageCheckFormTest, addSizes_fillsEveryImageInOneUndoStep_andChecksAgain)
{
    checkAndWait();
    ASSERT_TRUE(form->addSizesButton()->isEnabled());
    QSignalSpy checked(form, &PageCheckForm::checked);
    QTest::mouseClick(form->addSizesButton(), Qt::LeftButton);
    // d.png is 20×10 and its tag already has width 40, so the height is scaled to 10 × 40 / 20 =
    // 20. Added names follow the letter case of the tag, as in WIDTH for c.png.
    const QString sized = QString(kPage)
                              .replace("alt=\"a\">", "alt=\"a\" width=\"20\" height=\"10\">")
                              .replace("alt=\"b\">", "alt=\"b\" width=\"20\" height=\"10\">")
                              .replace("ALT=\"c\">", "ALT=\"c\" WIDTH=\"20\" HEIGHT=\"10\">")
                              .replace("width=\"40\">", "width=\"40\" height=\"20\">");
    EXPECT_EQ(editor.boxText().toStdString(), sized.toStdString());
    ASSERT_TRUE(checked.wait(10000));
    EXPECT_EQ(rowOf("5:4 画像"), -1);
    EXPECT_FALSE(form->addSizesButton()->isEnabled());
    EXPECT_FALSE(form->isStale());

    // One undo must bring back the four tags together; with a step for each tag, three would keep
    // their sizes.
    editor.srcBox()->undo();
    EXPECT_EQ(editor.boxText(), kPage);
}

TEST_F(PageCheckFormTest, typingWhileTheCheckRuns_goesIntoTheBox_andTheResultSaysItMayBeStale)
{
    // Typing at the end leaves the earlier positions as they were, so 4:40 is still right further
    // down although the result is stale.
    QTextCursor end = editor.srcBox()->textCursor();
    end.movePosition(QTextCursor::End);
    editor.srcBox()->setTextCursor(end);
    editor.srcBox()->setFocus();
    form->check();
    EXPECT_TRUE(form->isChecking());
    EXPECT_EQ(form->note()->text(), "チェックしています…");
    QTest::keyClicks(editor.srcBox(), "<p>");
    EXPECT_TRUE(editor.boxText().endsWith("<p>"));
    waitForResult();
    EXPECT_TRUE(form->isStale());
    EXPECT_TRUE(form->note()->text().endsWith(
        "チェックのあとで本文が変わりました。行と列がずれているかもしれません。"))
        << form->note()->text().toStdString();

    // A row of a stale result still leads to its line and column.
    form->list()->setFocus();
    QTest::keyClick(form->list(), Qt::Key_Home);
    for (int i = 0; i < rowOf("4:40"); ++i)
        QTest::keyClick(form->list(), Qt::Key_Down);
    QTest::keyClick(form->list(), Qt::Key_Return);
    EXPECT_EQ(caretLine(), 4);
    EXPECT_EQ(caretColumn(), 40);

    // Checking again takes the text as it is; typing after the result makes it stale at once.
    checkAndWait();
    EXPECT_FALSE(form->isStale());
    QTest::keyClick(editor.srcBox(), Qt::Key_Backspace);
    EXPECT_TRUE(form->isStale());
}

TEST_F(PageCheckFormTest, addSizesOnAStaleResult_checksFirst_soTheSizesLandInTheirTags)
{
    checkAndWait();
    // A line above the images moves every offset the result holds.
    QTextCursor start(editor.srcBox()->document());
    editor.srcBox()->setTextCursor(start);
    QTest::keyClicks(editor.srcBox(), "<!-- x -->");
    QTest::keyClick(editor.srcBox(), Qt::Key_Return);
    ASSERT_TRUE(form->isStale());
    QSignalSpy checked(form, &PageCheckForm::checked);
    QTest::mouseClick(form->addSizesButton(), Qt::LeftButton);
    // The sizes have to be in the text by the time this signal arrives, since the text is read
    // right after it.
    ASSERT_TRUE(checked.wait(10000));
    EXPECT_TRUE(editor.boxText().contains("<img src=\"a.png\" alt=\"a\" width=\"20\" height=\"10\">"))
        << editor.boxText().toStdString();
    EXPECT_TRUE(editor.boxText().startsWith("<!-- x -->\n<!DOCTYPE html>"));
}

TEST_F(PageCheckFormTest, aCheckAskedForWhileOneRuns_followsIt_andOnlyItsResultIsShown)
{
    QSignalSpy checked(form, &PageCheckForm::checked);
    form->check();
    editor.setText("<a href=\"#nowhere\">x</a>");
    form->check();
    ASSERT_TRUE(checked.wait(10000));
    EXPECT_EQ(checked.count(), 1);
    // The wait ends at the first signal. Had the first text's result been shown, this row would be
    // missing, as #nowhere is only in the second text.
    EXPECT_NE(rowOf("1:10 アンカー 「#nowhere」"), -1) << rows().join("\n").toStdString();
    EXPECT_FALSE(form->isStale());
}

TEST_F(PageCheckFormTest, pageNeverSaved_checksAnchorsOnly_andSaysSo)
{
    documentPath.clear();
    checkAndWait();
    // File links and image sizes need the page's folder; an anchor is looked up in the text alone.
    EXPECT_EQ(rowOf("4:13 リンク"), -1);
    EXPECT_NE(rowOf("4:40 アンカー"), -1);
    EXPECT_EQ(rowOf("5:4 画像"), -1);
    EXPECT_TRUE(
        form->note()->text().contains("保存されていない文書なので、リンク先のファイルは確かめていません。"));
}

TEST_F(PageCheckFormTest, escCloses_storingTheGeometry_whichTheNextWindowTakes)
{
    form->resize(700, 300);
    const WindowGeometry before = OuterGeometry(form);
    QTest::keyClick(form->list(), Qt::Key_Escape);
    // A deletion left to the event loop has not happened yet, because the test has not returned
    // there; sending these events by hand carries it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(StoredGeometry(editor.store, "PageCheckForm"), before);
    form = new PageCheckForm(editor, [] { return QString(); });
    form->show();
    EXPECT_EQ(OuterGeometry(form), before);
}

TEST(PageCheckFormImages, sizeFromTheHeader_noneForAFileThatIsNoImage)
{
    TestFolder folder;
    QImage image(30, 7, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(folder.file("a.jpg")));
    EXPECT_EQ(PageCheckForm::ImageFileSize(folder.file("a.jpg")), QSize(30, 7));
    // No value stands for both cases: a file whose content is no image and a path with no file.
    EXPECT_EQ(PageCheckForm::ImageFileSize(folder.write("b.png", "no image")), std::nullopt);
    EXPECT_EQ(PageCheckForm::ImageFileSize(folder.file("none.gif")), std::nullopt);
}

} // namespace

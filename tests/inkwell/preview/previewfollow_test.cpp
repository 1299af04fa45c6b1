// The preview and the source follow each other: the element at the caret shown in the preview,
// an element chosen in the preview found in the source. Real pages in a real browser.
#include "inkwell/preview/previewfollower.h"
#include "inkwell/preview/webform.h"
#include "tests/inkwell/preview/pageprobe.h"
#include "tests/inkwell/html/samplepages.h"
#include "tests/support/testfolders.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The follower holding text, parsed (on a worker for a long text).
bool follows(PreviewFollower &follower, const QString &text)
{
    // The follower gets a function that reads text by reference, and a long text is parsed on a
    // worker, so the tests ask for paths and offsets only once this has returned true.
    follower.setText(1, [&] { return text; });
    return QTest::qWaitFor([&] { return follower.isReady(); }, kWait);
}

// A page on disk for the browser together with its text for the follower. The two may differ in
// encoding, so offsets are counted in text, while bytes serve to show that previewing left the
// file as it was.
struct FollowedPage
{
    TestFolder folder;
    QString text;
    QString path;
    QByteArray bytes;
    FollowedPage(const QString &pageText, const QByteArray &pageBytes) : text(pageText), bytes(pageBytes)
    {
        path = folder.write(QStringLiteral("mokatmpa.htm"), bytes);
    }
    bool unchanged() const { return folder.read(QStringLiteral("mokatmpa.htm")) == bytes; }
};

TEST(PreviewFollow, caretOnRow2500_scrollsTheRowIntoViewOnce_outlinesIt_andKeepsTheFocus)
{
    const QString text = LongTablePage(3000);
    FollowedPage page(text, Cp932(text));
    QPlainTextEdit box;
    box.show();
    box.activateWindow();
    box.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));

    webform form(nullptr);
    ASSERT_TRUE(loads(form, [&] { form.Navigate(page.path); }));
    PreviewFollower follower;
    // The form is asked what it shows once the page has loaded, so the follower is told after
    // Navigate and before it gets the text.
    follower.setShownPart(form.shownLineBreaks());
    ASSERT_TRUE(follows(follower, text));
    // rowView gives -1 when the page does not answer, so 0 says both that the page is there and
    // that it is not scrolled.
    EXPECT_EQ(rowView(form, 2500).scrollY, 0);

    // The caret in the number cell of row 2500.
    const std::optional<ElementPath> path = follower.pathAt(text.indexOf(u'>', rowStart(text, 2500) + 8) + 1);
    ASSERT_TRUE(path);
    form.showElement(*path);
    // The page runs apart from the test, so the scroll is polled for instead of being read at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowView(form, 2500).scrollY > 0; }, kWait));
    const RowView shown = rowView(form, 2500);
    EXPECT_TRUE(shown.inView()) << shown.top << ".." << shown.bottom << " of " << shown.viewHeight;
    // Out of view before: centred now.
    EXPECT_NEAR((shown.top + shown.bottom) / 2, shown.viewHeight / 2, shown.bottom - shown.top);
    EXPECT_TRUE(outlined(form));
    // The outline goes away by itself within three seconds. It must be gone here, so that the one
    // seen after the next showElement is a new one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !outlined(form); }, 3000));

    // A row already in view: no scrolling.
    form.showElement(*follower.pathAt(rowStart(text, 2502) + 1));
    // Row 2502 is two below the centred row. Nothing tells that a scroll will not come, so the
    // test gives it 300 ms and then compares the position.
    QTest::qWait(300);
    EXPECT_EQ(rowView(form, 2500).scrollY, shown.scrollY);
    EXPECT_TRUE(outlined(form));

    // Asked while the page reloads (a refresh), shown once it has loaded.
    form.Refresh();
    // Asked right after Refresh, without a wait for the load, so the request has to outlast the
    // reload.
    form.showElement(*follower.pathAt(rowStart(text, 1200) + 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowView(form, 1200).inView(); }, kWait));
    // Looked at a second time, because a scroll that comes late after the load could move the row
    // away again.
    QTest::qWait(300);
    EXPECT_TRUE(rowView(form, 1200).inView());

    EXPECT_EQ(QApplication::focusWidget(), &box);
    EXPECT_TRUE(page.unchanged());
}

TEST(PreviewFollow, ctrlClickOnACell_givesThePathOfItsTd_aPlainClickDoesNot)
{
    const QString text = LongTablePage(3000);
    FollowedPage page(text, Cp932(text));
    webform form(nullptr);
    form.show();
    ASSERT_TRUE(loads(form, [&] { form.Navigate(page.path); }));
    PreviewFollower follower;
    ASSERT_TRUE(follows(follower, text));
    // centreOf answers relative to the view, so the row is scrolled into it before anything is
    // clicked.
    form.showElement(*follower.pathAt(rowStart(text, 2500)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowView(form, 2500).inView(); }, kWait));

    QSignalSpy chosen(&form, &webform::elementChosen);
    const QPoint cell = centreOf(form, "tr:nth-child(2500) > td:nth-child(3)");
    clickPage(form, cell, Qt::LeftButton, Qt::NoModifier);
    QTest::qWait(300);
    EXPECT_EQ(chosen.count(), 0);

    clickPage(form, cell, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(chosen.wait(kWait));
    const auto path = chosen.first().first().value<ElementPath>();
    // The next TD after the text 項目2500 opens the third cell of that row, the one clicked.
    const qsizetype thirdCell =
        text.indexOf(QStringLiteral("<TD>"), text.indexOf(QStringLiteral("項目2500")));
    EXPECT_EQ(follower.sourceOffset(path), thirdCell);
    EXPECT_TRUE(page.unchanged());
}

TEST(PreviewFollow, showSourceInTheContextMenu_choosesTheElementUnderTheMouse)
{
    const QString text = GeneratedPage(QStringLiteral("<P>一行目</P>\n<P ID=second>二行目の段落</P>\n"));
    FollowedPage page(text, Cp932(text));
    webform form(nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(loads(form, [&] { form.Navigate(page.path); }));
    QSignalSpy chosen(&form, &webform::elementChosen);

    clickPage(form, centreOf(form, "#second"), Qt::RightButton, Qt::NoModifier);
    // The menu can open later than the click, so the lambda below polls for a popup and leaves it
    // here when it finds one.
    QMenu *menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }, kWait));
    QAction *showSource = menu->findChild<QAction *>("showSource");
    ASSERT_TRUE(showSource);
    EXPECT_EQ(showSource->text(), "ソースを表示");
    // Clicks the entry's own rectangle in the menu, so the choice takes the way of the user's
    // mouse instead of a call to trigger().
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(showSource).center());
    ASSERT_TRUE(chosen.wait(kWait));

    PreviewFollower follower;
    // The follower is made after the choice: a path names places in the tree, so a later parse of
    // the same text can resolve it.
    ASSERT_TRUE(follows(follower, text));
    EXPECT_EQ(follower.sourceOffset(chosen.first().first().value<ElementPath>()),
              text.indexOf("<P ID=second>"));
}

TEST(PreviewFollow, elementsMadeByThePagesScripts_areLeftOutOfPaths)
{
    // A script puts a banner before everything, and a badge into the second paragraph.
    const QString text = QStringLiteral(
        "<html><head><script>\n"
        "var clicks = 0;\n"
        "addEventListener('click', () => ++clicks, true);\n"
        "addEventListener('DOMContentLoaded', () => {\n"
        "  const banner = document.createElement('div'); banner.id = 'banner'; banner.textContent = "
        "'banner';\n"
        "  document.body.prepend(banner);\n"
        "  const badge = document.createElement('span'); badge.id = 'badge'; badge.textContent = 'NEW';\n"
        "  document.getElementById('second').prepend(badge);\n"
        "});\n"
        "</script></head><body>\n<p>first</p>\n<p id=second>second <a href=\"other.htm\">link</a></p>\n"
        "</body></html>\n");
    FollowedPage page(text, text.toUtf8());
    page.folder.write(QStringLiteral("other.htm"), "<p>other page</p>");
    webform form(nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(loads(form, [&] { form.Navigate(page.path); }));
    // centreOf gives the point 0,0 when its selector finds nothing, so the elements made by the
    // script have to exist before the clicks.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return evaluate(form, "!!document.getElementById('badge')").toBool(); }));
    PreviewFollower follower;
    // The parse sees the source alone. There the second paragraph is child 1 of the body, while in
    // the browser the banner makes it child 2.
    ASSERT_TRUE(follows(follower, text));
    QSignalSpy chosen(&form, &webform::elementChosen);

    struct Case
    {
        const char *selector;
        // Looked up as the first match in the text, so it must not also appear in the script above
        // it.
        const char *expectedTag;
    } cases[] = {
        {"#second > a", "<a href"},
        {"#second", "<p id=second>"},
        // What a script made answers its nearest ancestor from the source.
        {"#badge", "<p id=second>"},
        {"#banner", "<body>"},
    };
    for (const Case &c : cases) {
        chosen.clear();
        clickPage(form, centreOf(form, c.selector), Qt::LeftButton, Qt::ControlModifier);
        ASSERT_TRUE(chosen.wait(kWait)) << c.selector;
        EXPECT_EQ(follower.sourceOffset(chosen.first().first().value<ElementPath>()),
                  text.indexOf(QString::fromUtf8(c.expectedTag)))
            << c.selector;
    }
    // The page saw none of those clicks: the link chosen with Ctrl was not followed.
    EXPECT_EQ(evaluate(form, "clicks").toInt(), 0);
    EXPECT_EQ(form.srcbox1()->url(), QUrl::fromLocalFile(page.path));

    // Shown by its source path, the link is found past the banner.
    form.showElement(*follower.pathAt(text.indexOf("<a href")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outlined(form); }, kWait));
    // Distance between the centres of the outline and the link, so an even margin round the link
    // does not count. It is read as soon as the outline appears, since the outline goes away by
    // itself.
    const QVariantList frame =
        evaluate(form, "(() => { const o = document.body.nextElementSibling"
                       ".getBoundingClientRect(), a = document.querySelector('a')"
                       ".getBoundingClientRect(); return [o.left + o.width / 2 - a.left"
                       " - a.width / 2, o.top + o.height / 2 - a.top - a.height / 2]; })()")
            .toList();
    ASSERT_EQ(frame.size(), 2);
    EXPECT_NEAR(frame[0].toDouble(), 0, 1);
    EXPECT_NEAR(frame[1].toDouble(), 0, 1);

    // A plain click follows it.
    ASSERT_TRUE(
        loads(form, [&] { clickPage(form, centreOf(form, "#second > a"), Qt::LeftButton, Qt::NoModifier); }));
    EXPECT_TRUE(form.srcbox1()->url().toString().endsWith("other.htm"));
    // On a page reached from the document, nothing is chosen.
    chosen.clear();
    clickPage(form, centreOf(form, "p"), Qt::LeftButton, Qt::ControlModifier);
    QTest::qWait(300);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(page.unchanged());
}

TEST(PreviewFollow, largePageShownInPart_followsToTheEndOfThePart)
{
    const QString text = LongTablePage(600);
    FollowedPage page(text, Cp932(text));
    webform form(nullptr);
    // Set before Navigate, so that this page of 600 rows is loaded in part, which showsPart
    // confirms.
    form.setPartLimits(32 * 1024, 16 * 1024);
    ASSERT_TRUE(loads(form, [&] { form.Navigate(page.path); }));
    ASSERT_TRUE(form.showsPart());
    PreviewFollower follower;
    follower.setShownPart(form.shownLineBreaks());
    ASSERT_TRUE(follows(follower, text));
    // Where the cut falls depends on the text, so the rows are counted in the browser. More than
    // 50 leaves row 20 well inside the part; fewer than 600 means some were left out.
    const int rowsShown = evaluate(form, "document.querySelectorAll('tr').length").toInt();
    ASSERT_GT(rowsShown, 50);
    ASSERT_LT(rowsShown, 600);

    // A row the part does not hold: the preview goes as far as it reaches.
    form.showElement(*follower.pathAt(rowStart(text, 500)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowView(form, rowsShown).inView(); }, kWait));
    // A row it holds is followed as in a whole page.
    form.showElement(*follower.pathAt(rowStart(text, 20)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowView(form, 20).inView(); }, kWait));
    // With the last row out of view again, the preview has really moved back and does not show
    // both rows at once.
    EXPECT_FALSE(rowView(form, rowsShown).inView());
}

TEST(PreviewFollow, theBrowserBuildsTheTreeTheSourceParseBuilds)
{
    // Every element of the page in document order with its path, as the browser has it.
    const QString allPaths =
        QStringLiteral("Array.from(document.querySelectorAll('*'), (e) => { const steps = [];"
                       " for (; e !== document.documentElement; e = e.parentElement)"
                       "   steps.unshift(e.localName.toLowerCase() + '[' + Array.prototype.indexOf.call("
                       "     e.parentElement.children, e) + ']');"
                       " return ['html'].concat(steps).join('/'); }).join(' ')");
    webform form(nullptr);
    for (const SamplePage &sample : GeneratedPages() + ShippedPages() + RepairedPages()) {
        // The byte-order mark makes the browser read UTF-8 whatever the page declares.
        FollowedPage page(sample.text, "\xEF\xBB\xBF" + sample.text.toUtf8());
        ASSERT_TRUE(loads(form, [&] { form.Navigate(page.path); })) << sample.name;
        const ElementTree tree = ElementTree::parse(sample.text);
        QStringList expected;
        // Elements are expected in document order. A path leaves out the root, so html is put in
        // front; a paragraph that opens the body becomes html/body[1]/p[0], with indexes from 0
        // among the parent's element children.
        for (qsizetype i = 0; i < tree.size(); ++i) {
            QString steps = QStringLiteral("html");
            for (const PathStep &step : tree.pathOf(i))
                steps += QStringLiteral("/%1[%2]").arg(step.name).arg(step.index);
            expected << steps;
        }
        // One string for the whole page, so a missing element, a wrong order or a wrong index
        // shows as a difference.
        EXPECT_EQ(evaluate(form, allPaths).toString().toStdString(), expected.join(' ').toStdString())
            << sample.name;
    }
}

} // namespace

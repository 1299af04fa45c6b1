/*
 * Drives a live webform with its web engine: the tests load pages from a TestFolder, press the
 * form's buttons by object name, and read back page text, label, width box and geometry. Loading,
 * layout and window changes finish in the event loop, so a step that depends on them waits first:
 * loads() for a page, qWaitFor for a condition, and a fixed pause where nothing can be waited on.
 * Each test builds its own form, so no history or width carries over from one to the next.
 */
#include "inkwell/preview/previewlayout.h"
#include "inkwell/preview/webform.h"
#include "tests/support/testfolders.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Milliseconds, as an upper bound: the waits that use it return as soon as their condition holds.
constexpr int kWait = 20000;

// An empty string also stands for no answer in time, so a check that some text is absent needs a
// check on the same string that other text is present.
QString pageText(QWebEngineView *view)
{
    // The answer may come after a timeout, so it writes into state it shares.
    auto answer = std::make_shared<std::optional<QString>>();
    view->page()->toPlainText([answer](const QString &result) { *answer = result; });
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, kWait))
        return QString();
    // The first star goes through the shared pointer, the second takes the value out of the
    // optional.
    return **answer;
}

// Runs action and waits until the browser has loaded a page.
template <typename Action> bool loads(webform &form, Action action)
{
    // Connected before action runs, so that no signal of this load is missed.
    QSignalSpy finished(form.srcbox1(), &QWebEngineView::loadFinished);
    action();
    // wait() counts only signals that come after it starts, so the load must finish from the event
    // loop and not inside action(). It tells that the signal came, not whether its ok flag was
    // true.
    return finished.wait(kWait);
}

QString label1(const webform &form)
{
    return form.findChild<QLabel *>("Label1")->text();
}

// Null if no combo box has this object name; the first test asserts that there is one.
QComboBox *combo2(const webform &form)
{
    return form.findChild<QComboBox *>("Combo2");
}

TEST(Webform, startsBesideTheMainWindowWithItsControls)
{
    QWidget main;
    QPixmap iconPicture(16, 16);
    iconPicture.fill(Qt::red);
    main.setWindowIcon(QIcon(iconPicture));
    main.setGeometry(100, 50, 300, 200);
    // Built after main has its icon and geometry, because the place beside main is checked
    // straight after construction.
    webform form(&main);

    EXPECT_EQ(form.windowTitle(), "IE PreView");
    // right() is the last column inside the frame, so 1 more is the first one beside it: a frame
    // from 100 that is 300 wide has right() 399, and the form stands at 400.
    EXPECT_EQ(form.pos(), QPoint(main.frameGeometry().right() + 1, main.frameGeometry().top()));
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_FALSE(form.isVisible());
    ASSERT_NE(combo2(form), nullptr);
    EXPECT_TRUE(combo2(form)->isEditable());
    QStringList items;
    for (int i = 0; i < combo2(form)->count(); ++i)
        items << combo2(form)->itemText(i);
    EXPECT_EQ(items, QStringList({"320", "400", "640", "800", "1024"}));
    // In the order of the numbers in Command1_0 to Command1_3, and spelt as the form spells them.
    const char *tips[] = {"GoBack", "GoForward", "Stop", "Reroad"};
    for (int i = 0; i < 4; ++i) {
        auto *button = form.findChild<QToolButton *>(QString("Command1_%1").arg(i));
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->toolTip(), tips[i]);
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_EQ(form.findChild<QWebEngineView *>("srcbox1"), form.srcbox1());
}

TEST(Webform, navigationShowsTheWindowAndRefreshShowsTheChangedFile)
{
    TestFolder folder;
    const QString page = folder.write("mokatmpa.htm", "<html><body><p>first text</p></body></html>\r\n");
    webform form(nullptr);
    ASSERT_TRUE(loads(form, [&] { form.Navigate(page); }));
    EXPECT_TRUE(pageText(form.srcbox1()).contains("first text"));
    // loads() returns at loadFinished; the window may appear a little later, so this is waited for
    // too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isVisible(); }, kWait));
    EXPECT_EQ(label1(form), page);

    // The same path with new contents: only a fresh read of the file can give the second text.
    folder.write("mokatmpa.htm", "<html><body><p>second text</p></body></html>\r\n");
    ASSERT_TRUE(loads(form, [&] { form.Refresh(); }));
    EXPECT_TRUE(pageText(form.srcbox1()).contains("second text"));

    // Navigating again to the page already shown completes too: the window comes back.
    form.hide();
    // Not wrapped in loads(): what counts here is that the hidden window returns, not which
    // signals a repeated address brings.
    form.Navigate(page);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isVisible(); }, kWait));
}

TEST(Webform, backAndForwardButtonsMoveThroughTheHistory)
{
    TestFolder folder;
    const QString first = folder.write("a.htm", "<p>page A</p>");
    const QString second = folder.write("b.htm", "<p>page B</p>");
    webform form(nullptr);
    // Nothing to go back to: nothing happens.
    form.findChild<QToolButton *>("Command1_0")->click();
    // The reload button before any page is loaded; the click only has to return.
    form.findChild<QToolButton *>("Command1_3")->click();
    ASSERT_TRUE(loads(form, [&] { form.Navigate(first); }));
    ASSERT_TRUE(loads(form, [&] { form.Navigate(second); }));

    ASSERT_TRUE(loads(form, [&] { form.findChild<QToolButton *>("Command1_0")->click(); }));
    EXPECT_TRUE(pageText(form.srcbox1()).contains("page A"));
    // The label follows moves through the history as well, not only calls of Navigate.
    EXPECT_EQ(label1(form), first);
    ASSERT_TRUE(loads(form, [&] { form.findChild<QToolButton *>("Command1_1")->click(); }));
    EXPECT_TRUE(pageText(form.srcbox1()).contains("page B"));
    EXPECT_EQ(label1(form), second);
    form.findChild<QToolButton *>("Command1_2")->click();
}

TEST(Webform, widthComboSetsTheBrowserWidthInPixels)
{
    webform form(nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    struct Case
    {
        const char *text;
        int expectedPixels;
    } cases[] = {{"800", 800}, {"320", 320}, {"1024px", 1024}, {"abc", 0}, {"640", 640}};
    // Neighbouring cases differ in width, so the wait cannot be met by the width left from the
    // case before. "800" at 15 twips per pixel needs an outer width of 12120 twips, 808 pixels, of
    // which the browser gets 800.
    for (const Case &c : cases) {
        combo2(form)->setEditText(QString::fromUtf8(c.text));
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.srcbox1()->width() == c.expectedPixels; }, 5000))
            << c.text << ": " << form.srcbox1()->width();
        // The layout writes the width back, and the window stays put after that.
        QTest::qWait(50);
        // The box ends up with the plain number: "1024px" becomes "1024" and "abc" becomes "0".
        EXPECT_EQ(combo2(form)->currentText(), QString::number(c.expectedPixels)) << c.text;
        EXPECT_EQ(form.srcbox1()->width(), c.expectedPixels) << c.text;
    }

    // A choice from the list works the same way.
    combo2(form)->setCurrentIndex(3);
    // Qt sends textActivated only for a choice by the user, not for setCurrentIndex, so the test
    // emits it. The width was 640 before, so 800 must come from here.
    emit combo2(form)->textActivated("800");
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.srcbox1()->width() == 800; }, 5000));
}

TEST(Webform, widthComboDoesNothingWhileMaximised)
{
    webform form(nullptr);
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The window system may apply the state after the window is exposed, and the width below must
    // be the maximised one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(form.windowState() & Qt::WindowMaximized); }, 5000));
    QTest::qWait(100);
    const int width = form.width();
    combo2(form)->setEditText("320");
    // Nothing should change, so there is no condition to wait for; the pause gives a wrong resize
    // time to show.
    QTest::qWait(100);
    EXPECT_EQ(form.width(), width);
    EXPECT_NE(form.srcbox1()->width(), 320);
}

TEST(Webform, resizeByHandKeepsTheWindowAndShowsTheWidth)
{
    webform form(nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.resize(777, 500);
    QTest::qWait(100);
    EXPECT_EQ(form.width(), 777);
    EXPECT_EQ(combo2(form)->currentText(), QString::number(form.srcbox1()->width()));
    // LayoutPreview takes 120 twips off the outer width, 8 pixels at 15 twips each, so 777 leaves
    // about 769.
    EXPECT_GT(form.srcbox1()->width(), 700);
    // bottom() is the last row inside the rectangle, so this holds when the browser reaches the
    // window's lower edge.
    EXPECT_EQ(form.srcbox1()->geometry().bottom(), form.height() - 1);
    // Smaller than the controls: nothing goes negative.
    form.resize(30, 10);
    QTest::qWait(100);
    EXPECT_GE(form.srcbox1()->width(), 0);
    EXPECT_GE(form.srcbox1()->height(), 0);
    EXPECT_GE(form.findChild<QLabel *>("Label1")->width(), 1);
}

TEST(Webform, keysAndLabelClickAskForTheSourceBox)
{
    webform form(nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QSignalSpy spy(&form, &webform::sourceFocusRequested);

    QTest::keyClick(&form, Qt::Key_A);
    EXPECT_EQ(spy.count(), 1);
    // A key the button does not take is passed up to the window, and still counts once.
    QTest::keyClick(form.findChild<QToolButton *>("Command1_0"), Qt::Key_B);
    EXPECT_EQ(spy.count(), 2);
    QTest::keyClick(form.srcbox1(), Qt::Key_F5);
    // A lower bound only: how often a key sent to the web view reaches the form is left open, and
    // the later checks count from afterKeys.
    EXPECT_GE(spy.count(), 3);
    const int afterKeys = spy.count();

    // The width box takes typed widths.
    QTest::keyClick(combo2(form)->lineEdit(), Qt::Key_5);
    EXPECT_EQ(spy.count(), afterKeys);

    QTest::mouseClick(form.findChild<QLabel *>("Label1"), Qt::LeftButton);
    EXPECT_EQ(spy.count(), afterKeys + 1);
}

TEST(Webform, aLargePageShowsItsFirstPartWithANotice_theButtonShowsTheWhole)
{
    TestFolder folder;
    QByteArray page = "<html><body>\r\n";
    int lines = 0;
    // The page grows past 64 KB, over both limits set below, so its last paragraph lies far
    // outside the first part.
    while (page.size() < 64 * 1024)
        page += "<p>line " + QByteArray::number(lines++) + "</p>\r\n";
    page += "<p>the very end</p></body></html>\r\n";
    const QString path = folder.write("big.htm", page);

    webform form(nullptr);
    // The program's limits are megabytes; a small page shows the same rule quicker.
    form.setPartLimits(32 * 1024, 8 * 1024);
    ASSERT_TRUE(loads(form, [&] { form.Navigate(path); }));
    EXPECT_TRUE(form.showsPart());
    auto *notice = form.findChild<QWidget *>("partNotice");
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    QString text = pageText(form.srcbox1());
    EXPECT_TRUE(text.contains("line 0"));
    EXPECT_FALSE(text.contains("the very end"));

    // The button starts a new load of the page, so the text may be read only after another
    // loadFinished.
    ASSERT_TRUE(
        loads(form, [&] { QTest::mouseClick(form.findChild<QPushButton *>("showWhole"), Qt::LeftButton); }));
    EXPECT_FALSE(form.showsPart());
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(pageText(form.srcbox1()).contains("the very end"));
    // A refresh keeps showing the whole page the user asked for.
    ASSERT_TRUE(loads(form, [&] { form.Refresh(); }));
    EXPECT_FALSE(form.showsPart());
}

} // namespace

/*
 * Drives the editor's main window with real widgets and checks what a user would see: its
 * remembered place, the preview beside it, help pages, colours, font size, toolbar and shortcut
 * list. The ChromeTest cases share a fixture; stored settings are put in before open(), so the
 * window starts with them. Menu and toolbar actions are triggered by object name, and
 * ScriptedDialogs takes the place of real dialogs. The shortcut list tests show the window and
 * wait for it to be exposed, so that they measure a laid out window.
 */
#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "inkwell/preview/webform.h"
#include "inkwell/shell/q2vmain.h"
#include "inkwell/shell/startup.h"
#include "inkwell/display/displaycontroller.h"
#include "inkwell/commands.h"
#include "inkwell/shell/windowchrome.h"
#include "common/widgets/placement.h"
#include "tests/inkwell/mainwindowfixture.h"
#include "tests/support/testfolders.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's opener. QDesktopServices calls open by its name through the
// meta-object, so the slot and Q_OBJECT are both needed, and the moc output is included at the end
// of the file.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

TEST(WindowChrome, mainWindowKeepsItsPlaceAcrossRestarts)
{
    TestProgramFolder program;
    ScriptedDialogs dialogs;
    QRect placed;
    {
        // The first run lives in its own block: the commands object and the store are gone before
        // the second store is opened, so the second run knows only what was written out.
        IniSettingsStore settings("Inkwell");
        InkwellCommands app(settings, dialogs);
        Q2Vmain &window = app.window();
        window.Load();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // First start: 100, 100, 8000 x 8000 twips, on whole pixels.
        const WindowGeometry first = OuterGeometry(&window);
        EXPECT_NEAR(first.left, 100, 8);
        EXPECT_NEAR(first.top, 100, 8);
        EXPECT_GE(first.width, 8000);
        EXPECT_NEAR(first.height, 8000, 8);
        // All four values are multiples of 15, so at 15 twips to the pixel they land on whole
        // pixels (200, 150, 700, 500) and can be compared exactly after the restart.
        SetOuterGeometry(&window, {3000, 2250, 10500, 7500});
        QTest::qWait(20);
        placed = window.frameGeometry();
        window.close();
    }
    IniSettingsStore settings("Inkwell");
    EXPECT_EQ(settings.value("Q2Vmain", "left", ""), "3000");
    EXPECT_EQ(settings.value("Q2Vmain", "width", ""), "10500");
    InkwellCommands app(settings, dialogs);
    Q2Vmain &window = app.window();
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    EXPECT_EQ(window.frameGeometry(), placed);
    window.close();
}

struct ChromeTest : MainWindowFixture
{
    Q2Vmain &open() { return load(); }
};

TEST_F(ChromeTest, firstStart_placesThePreviewBesideTheRestoredMainWindow)
{
    InkwellCommands app(settings, dialogs);
    Q2Vmain &window = app.window();
    RunStartProcedure(window, QString(), program.path());
    // Without a document the preview is made once the editor has shown.
    QCoreApplication::processEvents();
    webform *preview = window.preview();
    // x() is the left edge of the frame while width() leaves the frame out, so the sum is the
    // outer right edge only where the platform draws no side borders.
    EXPECT_EQ(preview->x(), window.x() + window.width());
    EXPECT_EQ(preview->y(), window.y());
}

TEST_F(ChromeTest, helpKeysOpenTheProgramFoldersPages)
{
    program.write("QPhelp.htm", "<html></html>");
    program.write("title.htm", "<html></html>");
    Q2Vmain &w = open();
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    w.action("mnShelp")->trigger();
    w.action("mnAbout")->trigger();
    // The handler points at a local object, so it has to go before the test ends; the checks below
    // need only the recorded list.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(recorder.urls, (QList<QUrl>{QUrl::fromLocalFile(program.file("QPhelp.htm")),
                                          QUrl::fromLocalFile(program.file("title.htm"))}));
    EXPECT_EQ(w.action("mnShelp")->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(ChromeTest, displaySettingsReachTheBox_fontSizeMenuAndDialog)
{
    settings.setValue("color", "back", "&HFFFFFF");
    // Not a number, so the text colour falls back to its default 0x500000, which with blue in the
    // high byte is QColor(0, 0, 80).
    settings.setValue("color", "str", "abc");
    Q2Vmain &w = open();
    EXPECT_EQ(w.srcBox()->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(w.srcBox()->palette().color(QPalette::Text), QColor(0, 0, 80));
    w.action("mnFS3")->trigger();
    EXPECT_EQ(w.srcBox()->font().pointSize(), 13);
    EXPECT_FALSE(w.action("mnFS1")->isChecked());
    w.action("mnSetting")->trigger();
    Setting *dialog = window.commands().display()->settingWindow();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    dialog->close();
    // Closing rewrites the colours as decimal: &HFFFFFF comes back as 16777215, and the default
    // replaces the unusable text.
    EXPECT_EQ(settings.value("color", "back", ""), "16777215");
    EXPECT_EQ(settings.value("color", "str", ""), "5242880");
}

TEST_F(ChromeTest, editMenuAndToolbarWorkOnTheBox)
{
    TestFolder site;
    site.write("a.htm", "<p>hello</p>");
    Q2Vmain &w = open();
    w.HtmFileOpen(site.file("a.htm"));
    w.action("mnuEditDSelectAll")->trigger();
    w.action("mnuEditCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "<p>hello</p>");
    auto *toolbar = w.findChild<QToolBar *>("Toolbar1");
    ASSERT_TRUE(toolbar);
    // Button 6 cuts, button 7 pastes.
    toolbar->findChild<QAction *>("Toolbar1_6")->trigger();
    // The cut relies on the selection left by Select All above, and leaves the text on the
    // clipboard for the paste below.
    EXPECT_EQ(w.srcBox()->toPlainText(), "");
    EXPECT_TRUE(w.EditFrg());
    toolbar->findChild<QAction *>("Toolbar1_7")->trigger();
    EXPECT_EQ(w.srcBox()->toPlainText(), "<p>hello</p>");
    // Button 2 asks for a file to open, like the menu.
    toolbar->findChild<QAction *>("Toolbar1_2")->trigger();
    EXPECT_EQ(dialogs.fileRequests.size(), 1);
}

TEST_F(ChromeTest, shortcutListHoldsItsRowsAndSitsOnTheBottomEdge)
{
    Q2Vmain &w = open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *list = w.findChild<QListWidget *>("List1");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(0)->text(), "                  Short Cut Key");
    // QRect::bottom() is top + height - 1, so a list that ends flush with the central widget gives
    // height() - 1.
    EXPECT_EQ(list->geometry().bottom(), w.centralWidget()->height() - 1);
    w.close();
}

TEST_F(ChromeTest, shortcutListShowsEveryRowWholeAtRestAndPoppedOut)
{
    Q2Vmain &w = open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    auto *list = w.findChild<QListWidget *>("List1");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->accessibleName(), "ショートカットキー");
    // Qt's common style insets item text by this much on each side, so a row needs its text width
    // plus twice the margin to show whole.
    const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;

    // At rest only the rows' heights count: the list is a sliver by design.
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        EXPECT_GE(rect.height(), list->fontMetrics().height()) << row;
        EXPECT_GE(rect.top(), 0) << row;
        EXPECT_LE(rect.bottom(), list->viewport()->height() - 1) << row;
    }
    EXPECT_EQ(list->geometry().bottom(), w.centralWidget()->height() - 1);

    QTest::mouseMove(list->viewport(), QPoint(5, 5));
    QEvent enter(QEvent::Enter);
    // The enter event is sent by hand so that the pop-out does not depend on the platform turning
    // the simulated move into one.
    QCoreApplication::sendEvent(list, &enter);
    EXPECT_GE(list->width(), PixelsOfTwips(list->window(), 3400));
    EXPECT_TRUE(list->hasFocus());
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        const int needed = list->fontMetrics().horizontalAdvance(list->item(row)->text()) + 2 * textMargin;
        EXPECT_LE(needed, rect.width()) << row;
        EXPECT_GE(rect.left(), 0) << row;
        EXPECT_LE(rect.right(), list->viewport()->width() - 1) << row;
        EXPECT_LE(rect.bottom(), list->viewport()->height() - 1) << row;
    }

    // Back to a sliver when the source box takes the focus; still on the bottom edge.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->width(), PixelsOfTwips(list->window(), 250));
    EXPECT_EQ(list->geometry().bottom(), w.centralWidget()->height() - 1);
    w.close();
}

} // namespace

#include "windowchrome_test.moc"

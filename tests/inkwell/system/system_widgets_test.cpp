/*
 * Checks the editor's smaller controllers on bare widgets, without the main window: the display
 * settings dialog, font size menu, clipboard commands, toolbar, shortcut list and help pages.
 * Settings flow from the store through load() into DisplayController, on to the box with
 * applyToBox(), and into the dialog with openSetting(); OK applies and stores the edits, while
 * closing stores the opening values. Colours travel as integers with red in the low byte, so
 * 0x0000FF is red. A colour answer has to be pushed to ScriptedDialogs before the click that asks
 * for it; with none pushed the question counts as cancelled.
 */
#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "inkwell/display/displaycontroller.h"
#include "inkwell/editing/editcommands.h"
#include "inkwell/desktop/helppages.h"
#include "inkwell/display/setting.h"
#include "inkwell/toolbar/shortcutlist.h"
#include "inkwell/toolbar/toolbarcontroller.h"
#include "tests/support/testfolders.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/memorysettingsstore.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Members are built in this order and destroyed in reverse: the controller takes the box, the
// store and the dialogs, so it has to come last. The constructor loads at once, so a test that
// changes the store afterwards must call load() again.
struct DisplayFixture
{
    MemorySettingsStore store;
    ScriptedDialogs dialogs;
    QPlainTextEdit box;
    DisplayController display{&box, store, dialogs};

    DisplayFixture() { display.load(); }
};

TEST(DisplaySettingsDialog, freshStore_boxGetsDefaults_closeWritesThemAsDecimal)
{
    DisplayFixture f;
    f.display.applyToBox();
    // The default 0xE4F7D4 splits into blue 0xE4, green 0xF7 and red 0xD4, which is 228, 247 and
    // 212.
    EXPECT_EQ(f.box.palette().color(QPalette::Base), QColor(212, 247, 228));
    EXPECT_EQ(f.box.palette().color(QPalette::Text), QColor(0, 0, 80));
    EXPECT_EQ(f.box.font().family(), "MS UI Gothic");

    Setting *dialog = f.display.openSetting();
    EXPECT_EQ(dialog->windowTitle(), "詳細");
    EXPECT_EQ(dialog->swatch()->palette().color(QPalette::Window), QColor(212, 247, 228));
    EXPECT_EQ(dialog->textSample()->text(), "文字の色の 設定");
    EXPECT_EQ(dialog->fontList()->count(), QFontDatabase::families().size());
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    EXPECT_EQ(f.store.value("color", "back", ""), "15005652");
    EXPECT_EQ(f.store.value("color", "str", ""), "5242880");
    EXPECT_EQ(f.store.value("color", "strfont", ""), "MS UI Gothic");
}

TEST(DisplaySettingsDialog, close_writesTheOpeningValuesWhateverWasEdited)
{
    DisplayFixture f;
    f.store.setValue("color", "back", "&HFFFFFF");
    f.display.load();
    Setting *dialog = f.display.openSetting();
    f.dialogs.push(qint32(0x123456));
    QTest::mouseClick(dialog->swatch(), Qt::LeftButton);
    // The answer 0x123456 has red 0x56, green 0x34 and blue 0x12. The sample shows the edit at
    // once, but the close below drops it.
    EXPECT_EQ(dialog->backSample()->palette().color(QPalette::Window), QColor(0x56, 0x34, 0x12));
    dialog->close();
    EXPECT_EQ(f.store.value("color", "back", ""), "16777215");
    EXPECT_EQ(f.display.current().back, 0xFFFFFF);
}

TEST(DisplaySettingsDialog, pickingWithTheTextSampleSelected_changesOnlyTheTextColour_okApplies)
{
    DisplayFixture f;
    f.display.applyToBox();
    Setting *dialog = f.display.openSetting();
    // The click makes the text colour the one being edited, so the swatch shows it and the next
    // pick goes there instead of to the background.
    QTest::mouseClick(dialog->textSample(), Qt::LeftButton);
    EXPECT_EQ(dialog->swatch()->palette().color(QPalette::Window), QColor(0, 0, 80));
    f.dialogs.push(qint32(0x0000FF));
    QTest::mouseClick(dialog->swatch(), Qt::LeftButton);
    // A cancelled colour dialog changes nothing.
    QTest::mouseClick(dialog->swatch(), Qt::LeftButton);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(f.box.palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(f.box.palette().color(QPalette::Base), QColor(212, 247, 228));
    EXPECT_EQ(f.store.value("color", "str", ""), "255");
    EXPECT_EQ(f.store.value("color", "back", ""), "15005652");
}

TEST(DisplaySettingsDialog, textSampleClick_bringsBackTheStoredFont)
{
    const QStringList families = QFontDatabase::families();
    // The test has to move from one family to another, so it cannot run with fewer than two
    // installed.
    ASSERT_GE(families.size(), 2);
    DisplayFixture f;
    f.store.setValue("color", "strfont", families[0]);
    f.display.load();
    Setting *dialog = f.display.openSetting();
    EXPECT_EQ(dialog->fontList()->currentText(), families[0]);
    dialog->fontList()->setCurrentIndex(1);
    EXPECT_EQ(dialog->backSample()->font().family(), families[1]);
    QTest::mouseClick(dialog->textSample(), Qt::LeftButton);
    EXPECT_EQ(dialog->fontList()->currentText(), families[0]);
    EXPECT_EQ(dialog->backSample()->font().family(), families[0]);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(f.store.value("color", "strfont", ""), families[0]);
    EXPECT_EQ(f.box.font().family(), families[0]);
}

TEST(DisplaySettingsDialog, fontNotInstalled_listShowsNoSelection)
{
    DisplayFixture f;
    f.store.setValue("color", "strfont", "No Such Font 123");
    f.display.load();
    Setting *dialog = f.display.openSetting();
    // The list offers the installed families, so a stored name that is not among them has no row
    // to select; -1 is the combo box's value for that.
    EXPECT_EQ(dialog->fontList()->currentIndex(), -1);
}

// The rows of the token colours as shown: each kind's colour, in the order of HtmlTokenKind.
QList<QColor> tokenRows(const Setting *dialog)
{
    QList<QColor> colours;
    for (int row = 0; row < dialog->tokenList()->count(); ++row)
        colours << dialog->tokenList()->item(row)->foreground().color();
    return colours;
}

QList<QColor> coloursOf(const TokenColors &values)
{
    QList<QColor> colours;
    for (qint32 value : values)
        colours << ColorOfValue(value);
    return colours;
}

// Item rectangles are in the viewport's coordinates, so the mouse events go to the viewport and
// not to the list itself.
void clickRow(QListWidget *list, int row, bool twice = false)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

TEST(DisplaySettingsDialog, tokenColours_eachKindInItsColourOnTheBackgroundBeingEdited)
{
    DisplayFixture f;
    Setting *dialog = f.display.openSetting();
    QListWidget *list = dialog->tokenList();
    ASSERT_EQ(list->count(), kHtmlTokenKinds);
    EXPECT_EQ(list->item(0)->text(), "タグの外の文字");
    EXPECT_EQ(list->item(1)->text(), "タグ");
    EXPECT_EQ(list->item(5)->text(), "文字参照");
    EXPECT_EQ(tokenRows(dialog), coloursOf(EffectiveTokenColors(ColorSettings())));
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(212, 247, 228));

    // A black background picked with the swatch: the kinds turn to shades that read on it.
    f.dialogs.push(qint32(0));
    QTest::mouseClick(dialog->swatch(), Qt::LeftButton);
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0, 0, 0));
    // The expected shades come from the same function with only the background changed to black.
    // Nothing has been stored yet, so a match shows that the rows follow the colour being edited.
    EXPECT_EQ(tokenRows(dialog), coloursOf(EffectiveTokenColors(ColorSettings{.back = 0})));
    // Kind 0, the text outside tags, is left out because it takes the text colour.
    for (int kind = 1; kind < kHtmlTokenKinds; ++kind)
        EXPECT_GE(ContrastRatio(ValueOfColor(tokenRows(dialog)[kind]), 0), 4.5) << kind;
    // The text between tags follows the text colour.
    QTest::mouseClick(dialog->textSample(), Qt::LeftButton);
    f.dialogs.push(qint32(0x00FFFF));
    QTest::mouseClick(dialog->swatch(), Qt::LeftButton);
    EXPECT_EQ(tokenRows(dialog)[0], QColor(255, 255, 0));
}

TEST(DisplaySettingsDialog, choosingAKindsColour_okStoresItAndTheBoxShowsIt_closeStoresNothingNew)
{
    DisplayFixture f;
    f.box.setPlainText("<p>x</p>");
    // Colouring is switched on before the dialog opens so that the box has a highlighter, whose
    // formats are read at the end.
    f.display.attachColouringCommand(new QAction(&f.box), nullptr);
    f.display.setColouring(true);

    Setting *dialog = f.display.openSetting();
    // With no row chosen and no kind given a colour of its own, there is nothing to hand back.
    EXPECT_FALSE(dialog->tokenAutoButton()->isEnabled());
    clickRow(dialog->tokenList(), int(HtmlTokenKind::Comment));
    f.dialogs.push(qint32(0x0000FF));
    QTest::mouseClick(dialog->tokenColorButton(), Qt::LeftButton);
    EXPECT_EQ(tokenRows(dialog)[int(HtmlTokenKind::Comment)], QColor(255, 0, 0));
    EXPECT_TRUE(dialog->tokenAutoButton()->isEnabled());
    // A double click asks too; cancelling changes nothing.
    clickRow(dialog->tokenList(), int(HtmlTokenKind::Tag), true);
    EXPECT_EQ(tokenRows(dialog)[int(HtmlTokenKind::Tag)], QColor(128, 0, 128));
    f.dialogs.push(qint32(0x00AA00));
    clickRow(dialog->tokenList(), int(HtmlTokenKind::Tag), true);
    EXPECT_EQ(tokenRows(dialog)[int(HtmlTokenKind::Tag)], QColor(0, 0xAA, 0));
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    EXPECT_EQ(f.store.value("color", "coltag", "unset"), "unset");
    EXPECT_EQ(f.store.value("color", "colcomment", "unset"), "unset");
    // The closed dialog goes, as it does when the event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The first dialog has been deleted by now, so the pointer must be set anew before use.
    dialog = f.display.openSetting();
    clickRow(dialog->tokenList(), int(HtmlTokenKind::Tag));
    f.dialogs.push(qint32(0x00AA00));
    QTest::mouseClick(dialog->tokenColorButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(f.store.value("color", "coltag", ""), QString::number(0x00AA00));
    EXPECT_EQ(f.display.current().tokens[int(HtmlTokenKind::Tag)], 0x00AA00);
    // The highlighter may still have blocks waiting, so they are finished here before their
    // formats are read.
    f.display.highlighter()->finishPending();
    const QList<QTextLayout::FormatRange> formats = f.box.document()->firstBlock().layout()->formats();
    ASSERT_FALSE(formats.isEmpty());
    // The block begins with a tag, so the first format range carries the tag colour.
    EXPECT_EQ(formats.first().format.foreground().color(), QColor(0, 0xAA, 0));
}

TEST(DisplaySettingsDialog, autoButton_givesTheKindBackTheProgramsColour)
{
    DisplayFixture f;
    f.store.setValue("color", "colcomment", "255");
    f.display.load();
    Setting *dialog = f.display.openSetting();
    EXPECT_EQ(tokenRows(dialog)[int(HtmlTokenKind::Comment)], QColor(255, 0, 0));
    clickRow(dialog->tokenList(), int(HtmlTokenKind::Comment));
    ASSERT_TRUE(dialog->tokenAutoButton()->isEnabled());
    QTest::mouseClick(dialog->tokenAutoButton(), Qt::LeftButton);
    EXPECT_EQ(tokenRows(dialog)[int(HtmlTokenKind::Comment)],
              ColorOfValue(EffectiveTokenColors(ColorSettings())[int(HtmlTokenKind::Comment)]));
    EXPECT_FALSE(dialog->tokenAutoButton()->isEnabled());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    // The key is written as empty, not removed: a missing key would give "unset" here.
    EXPECT_EQ(f.store.value("color", "colcomment", "unset"), QString());
    EXPECT_FALSE(f.display.current().tokens[int(HtmlTokenKind::Comment)]);
}

TEST(FontSizeMenu, choosingAnItem_checksOnlyIt_andSizesTheBox)
{
    DisplayFixture f;
    QList<QAction *> items;
    for (const char *caption : {"8", "9", "11", "13"})
        items << new QAction(caption, &f.box);
    f.display.attachFontSizeMenu(items);
    EXPECT_TRUE(items[1]->isChecked());
    struct Case
    {
        // The order starts away from item 1, which is checked at first, and ends on it, so each
        // trigger changes both the check mark and the size.
        int item, points;
    } cases[] = {{3, 13}, {0, 8}, {2, 11}, {1, 9}};
    for (const Case &c : cases) {
        items[c.item]->trigger();
        EXPECT_EQ(f.box.font().pointSize(), c.points);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(items[i]->isChecked(), i == c.item);
    }
}

// Puts the anchor at from and the caret at to; equal positions give an empty selection.
void select(QPlainTextEdit &box, int from, int to)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

TEST(EditCommands, clipboardCommandsOnTheBox)
{
    QClipboard *clipboard = QApplication::clipboard();
    // Cutting or copying with nothing selected empties the clipboard instead of leaving "old"
    // there, and pasting from an empty clipboard deletes the selection. A pasted CR LF becomes one
    // line break in the box, while the clipboard keeps its text.
    struct Case
    {
        const char *name;
        void (*command)(QPlainTextEdit *);
        QString clipboardBefore;
        int from, to;
        QString expectedText, expectedClipboard;
    } cases[] = {
        {"cut", EditCut, "old", 1, 3, "a<p>", "bc"},
        {"cut nothing", EditCut, "old", 2, 2, "abc<p>", ""},
        {"copy", EditCopy, "old", 0, 2, "abc<p>", "ab"},
        {"copy nothing", EditCopy, "old", 4, 4, "abc<p>", ""},
        {"paste", EditPaste, "X\r\nY", 1, 3, "aX\nY<p>", "X\r\nY"},
        {"paste empty clipboard", EditPaste, "", 1, 3, "a<p>", ""},
        {"paste empty clipboard, nothing selected", EditPaste, "", 1, 1, "abc<p>", ""},
    };
    for (const Case &c : cases) {
        QPlainTextEdit box;
        box.setPlainText("abc<p>");
        select(box, c.from, c.to);
        if (c.clipboardBefore.isEmpty())
            clipboard->clear();
        else
            clipboard->setText(c.clipboardBefore);
        int changes = 0;
        // Connected after the text and selection are set, so only the command's changes are
        // counted.
        QObject::connect(&box, &QPlainTextEdit::textChanged, [&changes] { ++changes; });
        c.command(&box);
        EXPECT_EQ(box.toPlainText(), c.expectedText) << c.name;
        EXPECT_EQ(clipboard->text(), c.expectedClipboard) << c.name;
        EXPECT_EQ(changes > 0, box.toPlainText() != "abc<p>") << c.name;
    }
}

TEST(EditCommands, selectAll_caretAtStart_wholeTextSelected)
{
    QPlainTextEdit box;
    box.setPlainText("one\ntwo");
    EditSelectAll(&box);
    EXPECT_EQ(box.textCursor().selectionStart(), 0);
    // The selection runs backwards, from an anchor at 7 to a caret at 0, whereas
    // QPlainTextEdit::selectAll() would leave the caret at the end.
    EXPECT_EQ(box.textCursor().position(), 0);
    EXPECT_EQ(box.textCursor().selectionEnd(), 7);
}

TEST(Toolbar, dispatch_runsTheRepeatedCommand_othersDoNothing)
{
    QWidget window;
    auto *toolbar = new QToolBar(&window);
    QHash<QString, QAction *> actions;
    QStringList ran;
    for (const char *name : {"mnFnew", "mnOpen", "Command2", "mnuEditCopy", "mnuEditCut", "mnuEditPaste",
                             "mnTable", "mnTxtBox", "mnFont", "tatefrm", "mnColPic", "Command5"}) {
        auto *action = new QAction(&window);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, [&ran, name] { ran << name; });
        actions.insert(name, action);
    }
    // A command whose part of the program is not there yet.
    actions.remove("tatefrm");
    actions["mnTable"]->setEnabled(false);
    // The lookup gives a null action for a name not in the table, as for tatefrm, and the
    // controller has to cope by disabling its button.
    ToolbarController controller(toolbar, [&actions](const QString &name) { return actions.value(name); });

    struct Case
    {
        int index;
        QString ran;
    } cases[] = {
        {1, "mnFnew"},     {2, "mnOpen"},       {3, "Command2"}, {4, ""},          {5, "mnuEditCopy"},
        {6, "mnuEditCut"}, {7, "mnuEditPaste"}, {8, ""},         {9, ""},          {10, ""},
        {11, "mnTxtBox"},  {12, "mnFont"},      {13, ""},        {14, "mnColPic"}, {15, ""},
        {16, ""},          {17, "Command5"},    {18, ""},        {19, ""},         {20, ""}};
    for (const Case &c : cases) {
        ran.clear();
        // A place without a button goes through dispatch(), so places with no command are tested
        // as well. Places 10 and 13 run nothing because one command is disabled and the other
        // absent.
        if (QAction *button = controller.button(c.index))
            button->trigger();
        else
            controller.dispatch(c.index);
        EXPECT_EQ(ran.join(","), c.ran) << c.index;
    }
    EXPECT_FALSE(controller.button(10)->isEnabled());
    EXPECT_FALSE(controller.button(13)->isEnabled());
    EXPECT_TRUE(controller.button(1)->isEnabled());
    EXPECT_EQ(controller.button(17)->toolTip(), "見る（Ｆ５）");
    EXPECT_EQ(controller.button(8)->toolTip(), "");
    // The button follows its command's enabled state after the controller is built, not just at
    // the start.
    actions["mnTable"]->setEnabled(true);
    EXPECT_TRUE(controller.button(10)->isEnabled());
    EXPECT_EQ(controller.button(1)->icon().pixmap(16, 16).size(), QSize(16, 16));

    // Clicking the real tool button works like the menu.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ran.clear();
    auto *toolButton = qobject_cast<QToolButton *>(toolbar->widgetForAction(controller.button(6)));
    ASSERT_NE(toolButton, nullptr);
    QTest::mouseClick(toolButton, Qt::LeftButton);
    EXPECT_EQ(ran, QStringList{"mnuEditCut"});
}

TEST(ShortcutList, fiveRowsExactly_popsOutAndBack)
{
    const QStringList rows = ShortcutListRows();
    ASSERT_EQ(rows.size(), 5);
    // The lengths include the padding blanks, so one blank lost or added fails here.
    const int lengths[] = {31, 43, 48, 43, 40};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows[i].size(), lengths[i]) << i;

    QWidget window;
    window.resize(600, 400);
    auto *box = new QPlainTextEdit(&window);
    box->setGeometry(0, 24, 590, 370);
    auto *list = new QListWidget(&window);
    list->setGeometry(16, 330, 17, 64);
    new ShortcutListController(list, box);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // The box has the focus first, so the checks below see it move to the list and back.
    box->setFocus();
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(2)->text(), "     F4          F5         F3         Ctl+C    ");

    QTest::mouseMove(list->viewport(), QPoint(5, 5));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(list, &enter);
    // 3400 / 15 is 226.7, rounded to 227; 250 / 15 is 16.7, rounded to 17 below.
    EXPECT_EQ(list->width(), 227); // 3400 twips
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->hasFocus());

    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(list->width(), 17); // 250 twips
    // The key hands the focus back without moving the selection down a row.
    EXPECT_EQ(list->currentRow(), 0);
}

// The slot is found by its name at run time, so a rename must reach setUrlHandler() too.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

TEST(HelpPages, openTheProgramFoldersPages_missingOpensNothing)
{
    TestProgramFolder program;
    program.write("QPhelp.htm", "<html></html>");
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    EXPECT_TRUE(OpenProgramPage(kHelpPage));
    // This page was never written to the program folder, so the call must fail before a URL is
    // handed on.
    EXPECT_FALSE(OpenProgramPage(kAboutPage));
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(program.file("QPhelp.htm"))});
}

} // namespace

#include "system_widgets_test.moc"

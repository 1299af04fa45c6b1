/*
 * Drives the settings dialog with mouse clicks and checks what reaches the dialog's samples and
 * lists, the box and the store. Edits stay in the dialog until OK applies and stores them; closing
 * writes the values it opened with. The swatch edits the background until a click on the text
 * sample turns it to the text colour. Colour picks are answered by the scripted dialogs, so a test
 * pushes the answer before the click that asks, and a click with nothing pushed counts as
 * cancelled.
 */
#include "inkwell/display/setting.h"

#include "common/settingsstore.h"
#include "tests/inkwell/display/displayfixture.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(DisplaySettingsDialog, freshStore_boxGetsDefaults_closeWritesThemAsDecimal)
{
    DisplayFixture f;
    // The fixture has only loaded the settings; this call puts them on the box.
    f.display.applyToBox();
    EXPECT_EQ(f.box.palette().color(QPalette::Base), QColor(212, 247, 228));
    EXPECT_EQ(f.box.palette().color(QPalette::Text), QColor(0, 0, 80));
    EXPECT_EQ(f.box.font().family(), "MS UI Gothic");

    Setting *dialog = f.display.openSetting();
    EXPECT_EQ(dialog->windowTitle(), "詳細");
    EXPECT_EQ(dialog->swatch()->palette().color(QPalette::Window), QColor(212, 247, 228));
    EXPECT_EQ(dialog->textSample()->text(), "文字の色の 設定");
    EXPECT_EQ(dialog->fontList()->count(), QFontDatabase::families().size());
    // Closing writes the settings even though nothing was edited, so the empty store gains the
    // defaults.
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    EXPECT_EQ(f.store.value("color", "back", ""), "15005652");
    EXPECT_EQ(f.store.value("color", "str", ""), "5242880");
    EXPECT_EQ(f.store.value("color", "strfont", ""), "MS UI Gothic");
}

TEST(DisplaySettingsDialog, close_writesTheOpeningValuesWhateverWasEdited)
{
    DisplayFixture f;
    f.store.setValue("color", "back", "&HFFFFFF");
    // The fixture loaded before this value was stored, so the controller has to load again to see
    // it.
    f.display.load();
    Setting *dialog = f.display.openSetting();
    f.dialogs.push(qint32(0x123456));
    QTest::mouseClick(dialog->swatch(), Qt::LeftButton);
    EXPECT_EQ(dialog->backSample()->palette().color(QPalette::Window), QColor(0x56, 0x34, 0x12));
    // Closing the window itself follows the same rule as the close button: &HFFFFFF goes back as
    // decimal 16777215, and the picked 0x123456 is dropped.
    dialog->close();
    EXPECT_EQ(f.store.value("color", "back", ""), "16777215");
    EXPECT_EQ(f.display.current().back, 0xFFFFFF);
}

TEST(DisplaySettingsDialog, pickingWithTheTextSampleSelected_changesOnlyTheTextColour_okApplies)
{
    DisplayFixture f;
    f.display.applyToBox();
    Setting *dialog = f.display.openSetting();
    // Selects the text colour for editing; the swatch shows it at once, 0x500000 being red 0,
    // green 0, blue 80.
    QTest::mouseClick(dialog->textSample(), Qt::LeftButton);
    EXPECT_EQ(dialog->swatch()->palette().color(QPalette::Window), QColor(0, 0, 80));
    f.dialogs.push(qint32(0x0000FF));
    QTest::mouseClick(dialog->swatch(), Qt::LeftButton);
    // A cancelled colour dialog changes nothing.
    QTest::mouseClick(dialog->swatch(), Qt::LeftButton);
    // Applies the one pick that was answered: 0x0000FF is red, stored as 255, and the background
    // keeps its default.
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(f.box.palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(f.box.palette().color(QPalette::Base), QColor(212, 247, 228));
    EXPECT_EQ(f.store.value("color", "str", ""), "255");
    EXPECT_EQ(f.store.value("color", "back", ""), "15005652");
}

TEST(DisplaySettingsDialog, textSampleClick_bringsBackTheStoredFont)
{
    const QStringList families = QFontDatabase::families();
    // With a single family, index 1 below would not exist and there would be no second font to
    // switch to.
    ASSERT_GE(families.size(), 2);
    DisplayFixture f;
    f.store.setValue("color", "strfont", families[0]);
    f.display.load();
    Setting *dialog = f.display.openSetting();
    EXPECT_EQ(dialog->fontList()->currentText(), families[0]);
    // Choosing a font in the list changes the sample at once, before OK.
    dialog->fontList()->setCurrentIndex(1);
    EXPECT_EQ(dialog->backSample()->font().family(), families[1]);
    // The click does more than select the text colour: it also discards the font tried out in the
    // list.
    QTest::mouseClick(dialog->textSample(), Qt::LeftButton);
    EXPECT_EQ(dialog->fontList()->currentText(), families[0]);
    EXPECT_EQ(dialog->backSample()->font().family(), families[0]);
    // OK therefore stores and applies the restored font, not the one that was tried.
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
    // No list entry matches the stored name, so the index is -1 rather than that of some other
    // font.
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

// The expected side for tokenRows: turns the stored numbers, red in the low byte, into QColor in
// the same order, so that the two lists compare directly.
QList<QColor> coloursOf(const TokenColors &values)
{
    QList<QColor> colours;
    for (qint32 value : values)
        colours << ColorOfValue(value);
    return colours;
}

void clickRow(QListWidget *list, int row, bool twice = false)
{
    // Both the rectangle and the mouse events belong to the list's viewport, not to the list
    // widget. The row must be scrolled into view, or the click lands outside it.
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
    // Stops here on a wrong count, since the rows below are reached by kind number.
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
    EXPECT_EQ(tokenRows(dialog), coloursOf(EffectiveTokenColors(ColorSettings{.back = 0})));
    // Row 0 is left out because the text between tags is not shaded to suit the background.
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
    f.display.attachColouringCommand(new QAction(&f.box), nullptr);
    // Colouring has to be on for the box to carry the token formats that are read at the end.
    f.display.setColouring(true);

    Setting *dialog = f.display.openSetting();
    // The button is enabled only while the selected kind has a chosen colour, and here none has.
    EXPECT_FALSE(dialog->tokenAutoButton()->isEnabled());
    clickRow(dialog->tokenList(), int(HtmlTokenKind::Comment));
    f.dialogs.push(qint32(0x0000FF));
    QTest::mouseClick(dialog->tokenColorButton(), Qt::LeftButton);
    EXPECT_EQ(tokenRows(dialog)[int(HtmlTokenKind::Comment)], QColor(255, 0, 0));
    EXPECT_TRUE(dialog->tokenAutoButton()->isEnabled());
    // A double click asks too; cancelling changes nothing.
    clickRow(dialog->tokenList(), int(HtmlTokenKind::Tag), true);
    // Nothing was pushed for this double click, so the tag keeps the program's colour, 0x800080.
    EXPECT_EQ(tokenRows(dialog)[int(HtmlTokenKind::Tag)], QColor(128, 0, 128));
    f.dialogs.push(qint32(0x00AA00));
    clickRow(dialog->tokenList(), int(HtmlTokenKind::Tag), true);
    EXPECT_EQ(tokenRows(dialog)[int(HtmlTokenKind::Tag)], QColor(0, 0xAA, 0));
    // Both picks are dropped. No token colour was chosen when the dialog opened, so their keys are
    // not even created.
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    EXPECT_EQ(f.store.value("color", "coltag", "unset"), "unset");
    EXPECT_EQ(f.store.value("color", "colcomment", "unset"), "unset");
    // The closed dialog goes, as it does when the event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The new dialog starts from the settings in force, without the dropped picks, so the tag
    // colour has to be picked again.
    dialog = f.display.openSetting();
    clickRow(dialog->tokenList(), int(HtmlTokenKind::Tag));
    f.dialogs.push(qint32(0x00AA00));
    QTest::mouseClick(dialog->tokenColorButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(f.store.value("color", "coltag", ""), QString::number(0x00AA00));
    EXPECT_EQ(f.display.current().tokens[int(HtmlTokenKind::Tag)], 0x00AA00);
    // The highlighter colours in idle time and no event loop runs here, so the waiting work is
    // finished by hand before the formats are read.
    f.display.highlighter()->finishPending();
    const QList<QTextLayout::FormatRange> formats = f.box.document()->firstBlock().layout()->formats();
    ASSERT_FALSE(formats.isEmpty());
    // The text begins with the tag <p>, so the first format range carries the tag colour.
    EXPECT_EQ(formats.first().format.foreground().color(), QColor(0, 0xAA, 0));
}

TEST(DisplaySettingsDialog, autoButton_givesTheKindBackTheProgramsColour)
{
    DisplayFixture f;
    // A stored number makes the colour a chosen one: 255 is red, and the auto button becomes
    // available for this kind.
    f.store.setValue("color", "colcomment", "255");
    f.display.load();
    Setting *dialog = f.display.openSetting();
    EXPECT_EQ(tokenRows(dialog)[int(HtmlTokenKind::Comment)], QColor(255, 0, 0));
    clickRow(dialog->tokenList(), int(HtmlTokenKind::Comment));
    ASSERT_TRUE(dialog->tokenAutoButton()->isEnabled());
    // Removes the choice instead of picking a colour, so the row shows what EffectiveTokenColors
    // works out for an unchosen comment.
    QTest::mouseClick(dialog->tokenAutoButton(), Qt::LeftButton);
    EXPECT_EQ(tokenRows(dialog)[int(HtmlTokenKind::Comment)],
              ColorOfValue(EffectiveTokenColors(ColorSettings())[int(HtmlTokenKind::Comment)]));
    EXPECT_FALSE(dialog->tokenAutoButton()->isEnabled());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    // The key was stored before, so OK empties it rather than leaving the old 255, which would
    // bring the choice back at the next load.
    EXPECT_EQ(f.store.value("color", "colcomment", "unset"), QString());
    // An empty optional, not the value 0, which would mean a chosen black.
    EXPECT_FALSE(f.display.current().tokens[int(HtmlTokenKind::Comment)]);
}

} // namespace

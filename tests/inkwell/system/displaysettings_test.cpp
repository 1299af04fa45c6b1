/*
 * Checks how colours and fonts are read from and written to the settings, and the fixed table
 * behind the toolbar. Loading keeps the default wherever the stored text is unusable, so one bad
 * key costs only itself. Colours are numbers from 0 to 0xFFFFFF, read as decimal or &H hexadecimal
 * and written back as decimal.
 */
#include "common/settingsstore.h"
#include "inkwell/system/displaysettings.h"
#include "inkwell/system/toolbarbuttons.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplaySettings, freshStore_givesTheDefaults)
{
    MemorySettingsStore store;
    const ColorSettings s = LoadColorSettings(store);
    EXPECT_EQ(s.back, 0xE4F7D4);
    EXPECT_EQ(s.str, 0x500000);
    EXPECT_EQ(s.tag, 0xFF);
    EXPECT_EQ(s.kakko, 0xFF0000);
    EXPECT_EQ(s.strfont, "MS UI Gothic");
    EXPECT_EQ(s.tagfont, "Courier New");
}

TEST(DisplaySettings, storedColourTexts_readByTheNumberRules_badOnesKeepTheDefault)
{
    // 255.5 and 254.5 become 256 and 254: halves round to the even neighbour. A value outside 0 to
    // 0xFFFFFF, such as -5 or 16777216, keeps the default, as does text with no number, with too
    // many hex digits or with a number as huge as 1e300.
    struct Case {
        QString text;
        qint32 expected;
    } cases[] = {
        {"15005652", 15005652}, {"&HE4F7D4", 0xE4F7D4}, {"&h500000", 0x500000}, {"&HFF", 255},
        {"0", 0},               {"  4660", 4660},       {"255.5", 256},         {"254.5", 254},
        {"12abc", 12},          // the number at the start of the text
        {"&HFFFF", 0xE4F7D4},   // four hex digits are -1: no colour
        {"-5", 0xE4F7D4},       {"16777216", 0xE4F7D4}, {"abc", 0xE4F7D4},     {"", 0xE4F7D4},
        {"&H", 0xE4F7D4},       {"&H123456789", 0xE4F7D4}, {"1e300", 0xE4F7D4},
    };
    for (const Case &c : cases) {
        MemorySettingsStore store;
        store.setValue("color", "back", c.text);
        store.setValue("color", "str", "65280");
        store.setValue("color", "strfont", "IPAGothic");
        const ColorSettings s = LoadColorSettings(store);
        EXPECT_EQ(s.back, c.expected) << c.text.toStdString();
        // A bad key never stops the keys after it.
        EXPECT_EQ(s.str, 0xFF00);
        EXPECT_EQ(s.strfont, "IPAGothic");
    }
}

TEST(DisplaySettings, unusableFontNames_keepTheDefault)
{
    // Empty, only blanks, with a control character, and 300 characters long.
    for (const QString &name : {QString(""), QString("   "), QString("a\tb"), QString(300, u'x')}) {
        MemorySettingsStore store;
        store.setValue("color", "strfont", name);
        store.setValue("color", "tagfont", name);
        const ColorSettings s = LoadColorSettings(store);
        EXPECT_EQ(s.strfont, "MS UI Gothic");
        EXPECT_EQ(s.tagfont, "Courier New");
    }
}

TEST(DisplaySettings, save_writesBackStrAndFontOnly_coloursAsDecimal)
{
    MemorySettingsStore store;
    SaveColorSettings(store, LoadColorSettings(store));
    EXPECT_EQ(store.value("color", "back", ""), "15005652");
    EXPECT_EQ(store.value("color", "str", ""), "5242880");
    EXPECT_EQ(store.value("color", "strfont", ""), "MS UI Gothic");
    // Getting the fallback back proves that the key was not written.
    EXPECT_EQ(store.value("color", "tag", "unset"), "unset");
    EXPECT_EQ(LoadColorSettings(store), ColorSettings());
}

TEST(ToolbarButtons, twentyPlacesWithTheirTooltipsAndCommands)
{
    QStringList tooltips, targets;
    for (const ToolbarButton &b : ToolbarButtons()) {
        tooltips << b.tooltip;
        targets << b.target;
    }
    EXPECT_EQ(tooltips, (QStringList{"新規", "開く", "保存", "", "コピー", "カット", "ペースト", "", "", "表の挿入",
                                     "囲み文書", "文字の装飾", "縦書き挿入", "カラーコード", "", "", "見る（Ｆ５）", "",
                                     "", "終了"}));
    EXPECT_EQ(ToolbarTarget(1), "mnFnew");
    EXPECT_EQ(ToolbarTarget(17), "Command5");
    // 0 and 21 lie outside the twenty places, which count from 1. Place 20 has a tooltip but no
    // command; the others have neither.
    for (int none : {0, 4, 8, 9, 15, 16, 18, 19, 20, 21})
        EXPECT_EQ(ToolbarTarget(none), "") << none;
}

} // namespace

/*
 * Checks how display settings pass between the text in the settings store and the values the box
 * is drawn with. Sizes, colours and font names are read leniently, and an unusable text gives the
 * default without disturbing other keys. EffectiveTokenColors then turns the loaded settings into
 * one colour for each HtmlTokenKind, shading the unchosen ones until they read on the background.
 * Saving writes colours back as decimal text. Each test fills its own store in memory, so no state
 * passes from one to the next.
 */
#include "inkwell/display/displaysettings.h"

#include "common/settingsstore.h"
#include "tests/support/memorysettingsstore.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplaySettings, storedFontSize_takesTheLeadingNumber_missingOrMalformedIsNine)
{
    // The number must be above zero and within an upper limit: -4, 0 and 401 all give 9, while the
    // unit in "10.5pt" is ignored.
    struct Case
    {
        QString stored;
        double size;
    } cases[] = {{"9", 9},  {"11", 11}, {"10.5pt", 10.5}, {"huge", 9},
                 {"-4", 9}, {"0", 9},   {"", 9},          {"401", 9}};
    for (const Case &c : cases)
        EXPECT_EQ(StoredFontSize(c.stored), c.size) << c.stored.toStdString();
    EXPECT_EQ(FontSizeText(9), "9");
    EXPECT_EQ(FontSizeText(10.5), "10.5");
    // Long fractions are rounded, not cut: cutting would give 8.1234.
    EXPECT_EQ(FontSizeText(8.123456), "8.1235");
}

TEST(DisplaySettings, freshStore_givesTheDefaults)
{
    MemorySettingsStore store;
    const ColorSettings s = LoadColorSettings(store);
    // Colours hold red in the lowest byte and blue in the highest, so 0xE4F7D4 is red 0xD4, green
    // 0xF7, blue 0xE4, and 0xFF is pure red.
    EXPECT_EQ(s.back, 0xE4F7D4);
    EXPECT_EQ(s.str, 0x500000);
    EXPECT_EQ(s.tag, 0xFF);
    EXPECT_EQ(s.kakko, 0xFF0000);
    EXPECT_EQ(s.strfont, "MS UI Gothic");
    EXPECT_EQ(s.tagfont, "Courier New");
}

TEST(DisplaySettings, storedColourTexts_readByTheNumberRules_badOnesKeepTheDefault)
{
    // Accepted values run from 0 to 0xFFFFFF, so 16777216 is just one too many. A half rounds to
    // the even neighbour: 255.5 gives 256 but 254.5 gives 254. The prefix &H marks hex in either
    // case, and needs digits after it.
    struct Case
    {
        QString text;
        qint32 expected;
    } cases[] = {
        {"15005652", 15005652},
        {"&HE4F7D4", 0xE4F7D4},
        {"&h500000", 0x500000},
        {"&HFF", 255},
        {"0", 0},
        {"  4660", 4660},
        {"255.5", 256},
        {"254.5", 254},
        {"12abc", 12},        // the number at the start of the text
        {"&HFFFF", 0xE4F7D4}, // four hex digits are -1: no colour
        {"-5", 0xE4F7D4},
        {"16777216", 0xE4F7D4},
        {"abc", 0xE4F7D4},
        {"", 0xE4F7D4},
        {"&H", 0xE4F7D4},
        {"&H123456789", 0xE4F7D4},
        {"1e300", 0xE4F7D4},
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
    // Empty, blank, holding a control character, and too long. Both font keys get the same bad
    // name, yet each falls back to its own default.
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
    // Even untouched defaults are written out: 0xE4F7D4 becomes 15005652 and 0x500000 becomes
    // 5242880.
    SaveColorSettings(store, LoadColorSettings(store));
    EXPECT_EQ(store.value("color", "back", ""), "15005652");
    EXPECT_EQ(store.value("color", "str", ""), "5242880");
    EXPECT_EQ(store.value("color", "strfont", ""), "MS UI Gothic");
    // The fallback "unset" comes back only when the key is absent, so this shows that tag is
    // loaded but not saved.
    EXPECT_EQ(store.value("color", "tag", "unset"), "unset");
    // Also ties the loader's defaults to those of a default-built ColorSettings; changing one
    // without the other fails here.
    EXPECT_EQ(LoadColorSettings(store), ColorSettings());
}

TEST(TokenColors, contrastRatio_fromOneForEqualLightnessTo21ForBlackOnWhite)
{
    // The ratio is (lighter + 0.05) / (darker + 0.05) of the relative luminances, whichever
    // argument comes first: black and white give 1.05 / 0.05 = 21. The last two rows depend on the
    // byte order: 0x0000FF is red, luminance 0.2126, so white on it gives 1.05 / 0.2626 = 4.0.
    struct Case
    {
        qint32 a, b;
        double expected;
    } cases[] = {
        {0x000000, 0xFFFFFF, 21.0}, {0xFFFFFF, 0x000000, 21.0}, {0x123456, 0x123456, 1.0},
        {0x777777, 0xFFFFFF, 4.48}, {0x0000FF, 0xFFFFFF, 4.0},  {0xFF0000, 0x000000, 2.44},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.expected, 0.01) << std::hex << c.a << " " << c.b;
}

TEST(TokenColors, freshStore_textInTheBoxColour_othersReadableOnTheDefaultBackground)
{
    const ColorSettings settings;
    const TokenColors colors = EffectiveTokenColors(settings);
    EXPECT_EQ(colors[int(HtmlTokenKind::Text)], 0x500000);
    // Purple tags read on the pale green as they are; teal references need a darker shade.
    EXPECT_EQ(colors[int(HtmlTokenKind::Tag)], 0x800080);
    EXPECT_NE(colors[int(HtmlTokenKind::CharacterReference)], 0x808000);
    // Starts at 1 because kind 0 is Text, which takes the box's own text colour and is not shaded
    // to reach 4.5.
    for (int kind = 1; kind < kHtmlTokenKinds; ++kind)
        EXPECT_GE(ContrastRatio(colors[kind], settings.back), 4.5) << kind;
}

// Whatever background the user gave the box, every kind reads on it and the kinds stay apart.
TEST(TokenColors, anyBackground_everyKindReadsOnIt_andTheKindsDiffer)
{
    // White, the default pale green, black, navy, dark green, yellow and greys around the middle.
    for (qint32 back :
         {0xFFFFFF, 0xE4F7D4, 0x000000, 0x800000, 0x004000, 0x00FFFF, 0x777777, 0x808080, 0x303030}) {
        ColorSettings settings;
        settings.back = back;
        const TokenColors colors = EffectiveTokenColors(settings);
        QList<qint32> seen;
        for (int kind = 1; kind < kHtmlTokenKinds; ++kind) {
            EXPECT_GE(ContrastRatio(colors[kind], back), 4.5) << std::hex << back << " kind " << kind;
            EXPECT_FALSE(seen.contains(colors[kind])) << std::hex << back << " kind " << kind;
            // Each kind is compared with those before it, so two kinds shaded into the same colour
            // on a difficult background are caught.
            seen << colors[kind];
        }
    }
    // On white every usual colour reads as it is.
    EXPECT_EQ(EffectiveTokenColors(ColorSettings{.back = 0xFFFFFF}),
              (TokenColors{0x500000, 0x800080, 0x0028A0, 0xC85A00, 0x696969, 0x808000}));
}

TEST(TokenColors, chosenColours_areShownAsChosen_evenUnreadable)
{
    ColorSettings settings;
    settings.back = 0xFFFFFF;
    // White on white has a contrast of 1, far below 4.5, yet a chosen colour must not be shaded. A
    // chosen Text colour likewise takes the place of str.
    settings.tokens[int(HtmlTokenKind::Tag)] = 0xFFFFFF;
    settings.tokens[int(HtmlTokenKind::Text)] = 0x00FF00;
    const TokenColors colors = EffectiveTokenColors(settings);
    EXPECT_EQ(colors[int(HtmlTokenKind::Tag)], 0xFFFFFF);
    EXPECT_EQ(colors[int(HtmlTokenKind::Text)], 0x00FF00);
}

TEST(TokenColors, storedUnderColor_badOnesNotChosen_unchosenWrittenEmptyOnlyWhenStored)
{
    // One key for each way a token colour can be stored: hex, decimal, no number, out of range and
    // empty. Only the first two count as chosen, and both mean 0xFF.
    MemorySettingsStore store;
    store.setValue("color", "coltag", "&HFF");
    store.setValue("color", "colref", "255");
    store.setValue("color", "colvalue", "abc");
    store.setValue("color", "colcomment", "-1");
    store.setValue("color", "coltext", "");
    ColorSettings settings = LoadColorSettings(store);
    EXPECT_EQ(settings.tokens,
              (ChosenTokenColors{std::nullopt, 0xFF, std::nullopt, std::nullopt, std::nullopt, 0xFF}));

    // One choice is dropped and one added, so the save has to empty a key that exists and create
    // one that does not.
    settings.tokens[int(HtmlTokenKind::CharacterReference)].reset();
    settings.tokens[int(HtmlTokenKind::AttributeName)] = 0x123456;
    SaveColorSettings(store, settings);
    EXPECT_EQ(store.value("color", "coltag", "unset"), "255");
    EXPECT_EQ(store.value("color", "colattr", "unset"), "1193046");
    // No longer chosen, or never usable: emptied, so that the default comes back.
    EXPECT_EQ(store.value("color", "colref", "unset"), QString());
    EXPECT_EQ(store.value("color", "colvalue", "unset"), QString());
    // An emptied key loads as not chosen, so saving and loading gives equal settings.
    EXPECT_EQ(LoadColorSettings(store), settings);

    // With no keys stored beforehand, unchosen kinds must leave the store without any token keys,
    // not with empty ones.
    MemorySettingsStore fresh;
    SaveColorSettings(fresh, ColorSettings());
    for (int kind = 0; kind < kHtmlTokenKinds; ++kind)
        EXPECT_EQ(fresh.value("color", TokenColorKey(HtmlTokenKind(kind)), "unset"), "unset") << kind;
}

TEST(Colouring, onOnlyWhenStoredAsTrue_writtenAsTrueOrFalse)
{
    // Case is ignored but the rest must match exactly: a trailing blank or "1" leaves colouring
    // off. A null pointer stands for a key that was never stored.
    struct Case
    {
        const char *stored;
        bool on;
    } cases[] = {{nullptr, false}, {"True", true}, {"true", true}, {"TRUE", true},
                 {"False", false}, {"", false},    {"1", false},   {"True ", false}};
    for (const Case &c : cases) {
        MemorySettingsStore store;
        if (c.stored)
            store.setValue("Q2Vmain", "coldsp", c.stored);
        EXPECT_EQ(LoadColouring(store), c.on) << (c.stored ? c.stored : "(missing)");
    }
    MemorySettingsStore store;
    SaveColouring(store, true);
    EXPECT_EQ(store.value("Q2Vmain", "coldsp", ""), "True");
    SaveColouring(store, false);
    EXPECT_EQ(store.value("Q2Vmain", "coldsp", ""), "False");
}

} // namespace

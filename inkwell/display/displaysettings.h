#pragma once

#include "inkwell/html/htmltokens.h"

#include <QString>

#include <array>
#include <optional>

class SettingsStore;

// A colour for each kind of source text, indexed by HtmlTokenKind. An empty one is chosen by
// the program to suit the box's colours.
using ChosenTokenColors = std::array<std::optional<qint32>, kHtmlTokenKinds>;
using TokenColors = std::array<qint32, kHtmlTokenKinds>;

// The look of the source box as the section "color" keeps it. Colours are &H00BBGGRR.
struct ColorSettings
{
    qint32 back = 0xE4F7D4;
    qint32 str = 0x500000;
    qint32 tag = 0xFF;
    qint32 kakko = 0xFF0000;
    QString strfont = QStringLiteral("MS UI Gothic");
    QString tagfont = QStringLiteral("Courier New");
    // The colours of the colour-coded display that the user chose.
    ChosenTokenColors tokens{};
    bool operator==(const ColorSettings &) const = default;
};

// Reads the six keys of "color" and the token colours. A key that is missing, holds no number,
// a number outside 0..&HFFFFFF or an unusable font name keeps its default (a token colour: none
// chosen); the other keys still load.
ColorSettings LoadColorSettings(const SettingsStore &store);

// Writes "back" and "str" as decimal text and "strfont", as closing the display dialog does, and
// each chosen token colour as decimal text; a token colour no longer chosen is written empty.
void SaveColorSettings(SettingsStore &store, const ColorSettings &settings);

// The key in "color" of a kind's colour: "coltext", "coltag", "colattr", "colvalue",
// "colcomment", "colref".
QString TokenColorKey(HtmlTokenKind kind);

// The colour each kind is shown in: the one chosen, else text in str and every other kind in a
// colour of its own that reads on back: its usual colour where that stands out from back by a
// contrast of 4.5:1, else a darker or lighter shade of it that does (or the most that back allows).
TokenColors EffectiveTokenColors(const ColorSettings &settings);

// The contrast ratio of two colours &H00BBGGRR: 1 for equal lightness up to 21 for black on white.
double ContrastRatio(qint32 a, qint32 b);

// The colour-coded display's switch, "coldsp" in the main window's section "Q2Vmain": on only
// when it reads "True" (in any letter case), so a first start shows the text uncoloured.
bool LoadColouring(const SettingsStore &store);
// Writes "True" or "False".
void SaveColouring(SettingsStore &store, bool on);

// The source box's font size as stored ("font" in the main window's section): the number the text
// begins with, 9 when there is none or it is not a size (not above 0, or above 400).
double StoredFontSize(const QString &stored);
// The stored form of a font size: decimal text, up to four decimals. 9 -> "9"; 10.5 -> "10.5".
QString FontSizeText(double points);

// The font sizes of the items "8", "9", "11", "13" of the font-size menu.
inline constexpr int kFontSizes[4] = {8, 9, 11, 13};

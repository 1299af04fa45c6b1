#pragma once

#include <QString>

class SettingsStore;

// The look of the source box as the section "color" keeps it. Colours are &H00BBGGRR.
struct ColorSettings
{
    qint32 back = 0xE4F7D4;
    qint32 str = 0x500000;
    qint32 tag = 0xFF;
    qint32 kakko = 0xFF0000;
    QString strfont = QStringLiteral("MS UI Gothic");
    QString tagfont = QStringLiteral("Courier New");
    bool operator==(const ColorSettings &) const = default;
};

// The section of the settings store that holds the display settings.
inline const QString kColorSection = QStringLiteral("color");

// Reads the six keys of "color". A key that is missing, holds no number, a number outside
// 0..&HFFFFFF or an unusable font name keeps its default; the other keys still load.
ColorSettings LoadColorSettings(const SettingsStore &store);

// Writes "back" and "str" as decimal text and "strfont", as closing the display dialog does.
void SaveColorSettings(SettingsStore &store, const ColorSettings &settings);

// The font sizes of the items "8", "9", "11", "13" of the font-size menu.
inline constexpr int kFontSizes[4] = {8, 9, 11, 13};

#pragma once

#include <QString>

#include <array>

// The colour value &H00BBGGRR of a pixel given as 0xAARRGGBB; the alpha byte is dropped.
qint32 ColorValueOfPixel(quint32 argb);

// The palette picture's file in folder: the entry named "BASEPATERN.BMP" in any letter case,
// or an empty text when there is none.
QString FindPalettePictureFile(const QString &folder);

// A swatch colour and the text of the code label beside it; they are set apart at first.
struct ColorPair
{
    qint32 color = 0;
    QString code;
};

// Which swatch/code pair of a dialog takes the colours pointed at on its palette: pair 0 to 2,
// or none (3). A pick changes only the pair being picked.
class PalettePick
{
public:
    static constexpr int kNone = 3;

    explicit PalettePick(const std::array<ColorPair, 3> &pairs) : m_pairs(pairs) {}

    // A click on swatch index starts picking for that pair; any other index picks none.
    void start(int index);
    // The colour under the pointer: the pair being picked takes it and its code "#RRGGBB".
    // False when no pair is being picked, and nothing changes.
    bool point(qint32 color);
    // No pair takes further colours until the next start.
    void end() { m_target = kNone; }

    int target() const { return m_target; }
    // The target as the palette keeps it: "0" to "2", or "3" for none.
    QString tag() const { return QString::number(m_target); }
    const ColorPair &pair(int index) const { return m_pairs.at(index); }

private:
    std::array<ColorPair, 3> m_pairs;
    int m_target = kNone;
};

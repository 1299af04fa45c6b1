#pragma once

#include <QString>

// Options of the font dialog, as its controls hold them. Texts are written as typed, unquoted.
struct FontOptions
{
    // Fopt(0) and the text of Fval(0).
    bool sizeOn = false;
    QString size = QStringLiteral("+1");
    // Fopt(1) and the text of Fval(1).
    bool faceOn = false;
    QString face;
    // Fcolor and the caption of ColorLabel.
    bool colorOn = false;
    QString color = QStringLiteral("#C0FFFF");
    // Fblink "Blink(N)" and Fmarq "Marquee(IE)".
    bool blink = false;
    bool marquee = false;
    // The style buttons Fstyle(0) to Fstyle(3).
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const FontOptions &) const = default;
};

// The tags that go before and after the decorated text.
struct FontTags
{
    QString opening;
    QString closing;

    bool operator==(const FontTags &) const = default;
};

// Size "+2", colour "#FF0000", bold -> {"<FONT SIZE=+2 COLOR=#FF0000><B>", "</B></FONT>"};
// the closing tags mirror the opening ones; nothing chosen -> two empty texts.
FontTags MakeFontTags(const FontOptions &options);

// One colour byte (0..255) under gamma step k (1..15): floor((v / 255) ^ (k / 8) * 255).
// Step 8 keeps the part, lower steps lighten it, higher ones darken it; 0 and 255 stay.
int GammaPart(int part, int k);

// The colour value &H00BBGGRR with each of its parts under gamma step k.
// (0x804020, 12) -> 0x5A200B.
qint32 GammaColor(qint64 color, int k);

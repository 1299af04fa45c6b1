/*
 * Turns the font dialog's options into opening and closing tags, and shifts colours along a gamma
 * curve. Both jobs only compute values from their arguments and keep no state.
 */
#include "inkwell/generators/fontcode.h"

#include "common/colorcode.h"

#include <cmath>
#include <iterator>

FontTags MakeFontTags(const FontOptions &options)
{
    FontTags tags;
    // Size, face and colour share one FONT element, so any of them opens it and the same flag
    // closes it once at the end.
    const bool font = options.sizeOn || options.faceOn || options.colorOn;
    if (font) {
        tags.opening = QStringLiteral("<FONT");
        if (options.sizeOn)
            tags.opening += QStringLiteral(" SIZE=") + options.size;
        if (options.faceOn)
            tags.opening += QStringLiteral(" FACE=") + options.face;
        if (options.colorOn)
            tags.opening += QStringLiteral(" COLOR=") + options.color;
        tags.opening += u'>';
    }
    if (options.blink)
        tags.opening += QStringLiteral("<BLINK>");
    if (options.marquee)
        tags.opening += QStringLiteral("<MARQUEE>");

    // One table serves both directions: read forwards for opening and backwards for closing, so
    // bold with underline gives <B><U> and </U></B>.
    const struct
    {
        bool on;
        const char *name;
    } styles[] = {
        {options.bold, "B"}, {options.italic, "I"}, {options.underline, "U"}, {options.strike, "S"}};
    for (const auto &style : styles) {
        if (style.on)
            tags.opening += QStringLiteral("<%1>").arg(QLatin1String(style.name));
    }
    for (auto it = std::rbegin(styles); it != std::rend(styles); ++it) {
        if (it->on)
            tags.closing += QStringLiteral("</%1>").arg(QLatin1String(it->name));
    }
    if (options.marquee)
        tags.closing += QStringLiteral("</MARQUEE>");
    if (options.blink)
        tags.closing += QStringLiteral("</BLINK>");
    if (font)
        tags.closing += QStringLiteral("</FONT>");
    return tags;
}

int GammaPart(int part, int k)
{
    // Dividing by 255.0 brings the part into 0 to 1, where the power stays in range. Part 128 at
    // step 12: 0.502 ^ 1.5 * 255 is about 90.7, so 90.
    return static_cast<int>(std::floor(std::pow(part / 255.0, k / 8.0) * 255.0));
}

qint32 GammaColor(qint64 color, int k)
{
    // The parts are taken from the colour's code, as the label shows it.
    const HexColor hex = ColorToHex(color);
    const int red = GammaPart(hex.red.toInt(nullptr, 16), k);
    const int green = GammaPart(hex.green.toInt(nullptr, 16), k);
    const int blue = GammaPart(hex.blue.toInt(nullptr, 16), k);
    // Red is the lowest byte. Each part is at most 255, so the shifted parts cannot overlap.
    return red | (green << 8) | (blue << 16);
}

#pragma once

// Twips per screen pixel at a logical DPI: 1440 / dpi (15 at 96 DPI, 12 at 120 DPI). Window
// places and sizes are kept in twips, 1/1440 inch. A DPI that is not positive counts as 96.
inline double TwipsPerPixel(double logicalDpi)
{
    return 1440.0 / (logicalDpi > 0 ? logicalDpi : 96.0);
}

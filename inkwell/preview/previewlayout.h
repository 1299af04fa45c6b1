#pragma once

#include "common/twips.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// Places of the preview window's controls as designed, in twips.
namespace PreviewPlace {
constexpr double kBrowserLeft = 0;
constexpr double kBrowserTop = 320;
constexpr double kLabel1Left = 2040;
// The window's border allowance: the browser is this much narrower than the outer width.
constexpr double kBorder = 120;
// What the address label leaves free at the right.
constexpr double kLabel1Margin = 500;
constexpr double kLabel1MinWidth = 30;
} // namespace PreviewPlace

// The widest browser the width choice asks for, in pixels; larger numbers are cut to it.
constexpr int kMaxBrowserPixels = 16384;

// Whole pixels in a length of twips, the fraction dropped: 8000 twips at 15 -> 533.
int WholePixels(double twips, double twipsPerPixel);

// Sizes of the preview window's resizable controls, in twips, for its outer width and its
// client height in twips; never negative.
struct PreviewLayout
{
    double browserWidth = 0;
    double browserHeight = 0;
    double label1Width = 0;
    // The text of the width combo: the browser width in whole pixels.
    QString comboText;
};
PreviewLayout LayoutPreview(double outerWidth, double clientHeight, double twipsPerPixel);

// The browser width in pixels that a width-combo text asks for: the number the text begins with,
// cut to whole pixels and kept within 0..kMaxBrowserPixels; 0 when it begins with no number.
// "800" -> 800; "640px" -> 640; "abc" -> 0; "-5" -> 0.
int RequestedBrowserPixels(QStringView comboText);

// Whether a key pressed in the width box edits or chooses the width there (digits, deleting,
// moving, the list) rather than belonging to the source box.
bool IsWidthEditingKey(int key, QStringView text);

// The outer width in twips that gives the browser exactly pixels whole pixels:
// browser left + border + pixels * twips per pixel.
double OuterWidthForBrowser(int pixels, double twipsPerPixel);

// The outer window width in whole pixels for an outer width in twips, rounded up, so that the
// layout gives the browser exactly the requested pixels and a resize to it changes nothing more.
int OuterPixels(double outerWidth, double twipsPerPixel);

// Pages larger than this are not laid out whole on every refresh: the preview shows their
// first part and offers the whole on demand (a user judging a layout needs no 10 MB of it).
inline constexpr qint64 kWholePageLimit = 2 * 1024 * 1024;
// How much of a large page the preview shows.
inline constexpr qsizetype kPartialPageBytes = 256 * 1024;

// The first part of a large page's bytes: at most limit bytes, cut after the last line break
// within them (a line break is never part of a double-byte character, in Shift_JIS or UTF-8),
// or at the limit when there is none.
QByteArray PartialPage(const QByteArray &bytes, qsizetype limit);

// The web engine's command-line flags with the renderer's accessibility tree switched on, which
// a screen reader needs to read the page: "--no-sandbox" -> "--no-sandbox
// --force-renderer-accessibility"; flags that already ask for it stay as they are.
QByteArray WithRendererAccessibility(const QByteArray &flags);

/*
 * Does the preview window's arithmetic without touching a widget: lengths in twips and pixels, the
 * width typed by the user, the cut of a large page and the engine's flags. The functions keep no
 * state between calls. A requested width passes through OuterWidthForBrowser and OuterPixels to
 * become a window width, and LayoutPreview leads from there back to the same number.
 */
#include "inkwell/preview/previewlayout.h"

#include "common/numerictext.h"

#include <QByteArrayList>

#include <algorithm>
#include <cmath>

namespace {
// Twips that are a whole number of pixels must not lose a pixel to floating-point noise.
constexpr double kSlack = 1e-7;
} // namespace

int WholePixels(double twips, double twipsPerPixel)
{
    if (twips <= 0 || twipsPerPixel <= 0)
        return 0;
    return int(std::floor(twips / twipsPerPixel + kSlack));
}

PreviewLayout LayoutPreview(double outerWidth, double clientHeight, double twipsPerPixel)
{
    using namespace PreviewPlace;
    PreviewLayout layout;
    layout.browserWidth = std::max(0.0, outerWidth - kBorder - kBrowserLeft);
    layout.browserHeight = std::max(0.0, clientHeight - kBrowserTop);
    layout.label1Width = std::max(kLabel1MinWidth, outerWidth - kLabel1Left - kLabel1Margin);
    layout.comboText = QString::number(WholePixels(layout.browserWidth, twipsPerPixel));
    return layout;
}

int RequestedBrowserPixels(QStringView comboText)
{
    const double value = NumericValue(comboText).value_or(0);
    // Written as a negation so that a value that is not a number is refused too.
    if (!(value > 0))
        return 0;
    // Limited while still a double, because converting one beyond the range of int is undefined.
    return int(std::min(std::floor(value), double(kMaxBrowserPixels)));
}

double OuterWidthForBrowser(int pixels, double twipsPerPixel)
{
    // 400 pixels at 15 twips each: 0 + 120 + 6000 = 6120 twips, which OuterPixels makes 408.
    return PreviewPlace::kBrowserLeft + PreviewPlace::kBorder + std::max(0, pixels) * twipsPerPixel;
}

int OuterPixels(double outerWidth, double twipsPerPixel)
{
    if (outerWidth <= 0 || twipsPerPixel <= 0)
        return 0;
    return int(std::ceil(outerWidth / twipsPerPixel - kSlack));
}

bool IsWidthEditingKey(int key, QStringView text)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        break;
    }
    return text.size() == 1 && text.front().isDigit();
}

QByteArray PartialPage(const QByteArray &bytes, qsizetype limit)
{
    if (bytes.size() <= limit)
        return bytes;
    // For "ab\ncd" and a limit of 4 the break found is at 2, and "ab\n" is returned.
    const qsizetype lastBreak = bytes.lastIndexOf('\n', limit - 1);
    return bytes.left(lastBreak >= 0 ? lastBreak + 1 : limit);
}

QByteArray WithRendererAccessibility(const QByteArray &flags)
{
    static const QByteArray kFlag = QByteArrayLiteral("--force-renderer-accessibility");
    if (flags.split(' ').contains(kFlag))
        return flags;
    return flags.trimmed().isEmpty() ? kFlag : flags.trimmed() + ' ' + kFlag;
}

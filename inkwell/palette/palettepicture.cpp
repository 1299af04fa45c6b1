/*
 * Draws or reads the palette picture and keeps one copy for the whole program. Loading only
 * returns a picture; the shared one changes when the caller passes the result to the setter. A
 * file that is missing or cannot be decoded leads to the drawn chart, so loading does not report
 * failure.
 */
#include "inkwell/palette/palettepicture.h"

#include "inkwell/palette/palettepick.h"

#include <QColor>
#include <QImageReader>

namespace {

constexpr int kTiles = 4;
constexpr int kTileSize = 45;

QImage &sharedPicture()
{
    // Built at the first call, whichever it is: setting a picture before any read still draws the
    // chart first and then replaces it.
    static QImage picture = BuiltInPalettePicture();
    return picture;
}

} // namespace

QImage BuiltInPalettePicture()
{
    QImage picture(kTiles * kTileSize, kTiles * kTileSize, QImage::Format_RGB32);
    for (int tile = 0; tile < kTiles * kTiles; ++tile) {
        const int left = (tile % kTiles) * kTileSize;
        const int top = (tile / kTiles) * kTileSize;
        // Fifteen hues around the colour circle, and one tile of greys from white to black.
        const bool grey = tile == kTiles * kTiles - 1;
        // Dividing by 15 keeps the last coloured tile, 14, at hue 14/15; a hue of 1 would repeat
        // the red of tile 0.
        const qreal hue = tile / qreal(kTiles * kTiles - 1);
        for (int y = 0; y < kTileSize; ++y) {
            const qreal down = y / qreal(kTileSize - 1);
            for (int x = 0; x < kTileSize; ++x) {
                const qreal across = x / qreal(kTileSize - 1);
                const QColor color = grey ? QColor::fromHsvF(0, 0, 1 - (across + down) / 2)
                                          : QColor::fromHsvF(hue, 0.1 + 0.9 * across, 1 - 0.7 * down);
                picture.setPixel(left + x, top + y, color.rgb());
            }
        }
    }
    return picture;
}

QImage LoadPalettePicture(const QString &folder)
{
    const QString file = FindPalettePictureFile(folder);
    if (!file.isEmpty()) {
        QImageReader reader(file);
        reader.setDecideFormatFromContent(true);
        QImage picture = reader.read();
        if (!picture.isNull())
            return picture.convertToFormat(QImage::Format_RGB32);
    }
    return BuiltInPalettePicture();
}

QImage SharedPalettePicture()
{
    return sharedPicture();
}

void SetSharedPalettePicture(const QImage &picture)
{
    sharedPicture() = picture;
}

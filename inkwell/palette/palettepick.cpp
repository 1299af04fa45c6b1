/*
 * The parts of colour picking that need no widget: turning a pixel into a colour value, finding
 * the picture file, and storing pointed colours in the pair being picked.
 */
#include "inkwell/palette/palettepick.h"

#include "common/colorcode.h"

#include <QDir>

namespace {
const QString kPalettePictureName = QStringLiteral("BASEPATERN.BMP");
} // namespace

qint32 ColorValueOfPixel(quint32 argb)
{
    const quint32 red = (argb >> 16) & 0xFF;
    const quint32 green = (argb >> 8) & 0xFF;
    const quint32 blue = argb & 0xFF;
    // Red and blue change places: 0xFFFF8040 becomes 0x004080FF.
    return qint32(red | (green << 8) | (blue << 16));
}

QString FindPalettePictureFile(const QString &folder)
{
    // QDir takes an empty path for the current directory, which must not be searched.
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    // Sorted by name, so that of two names differing only in case the same one always wins.
    const QStringList names = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : names) {
        if (name.compare(kPalettePictureName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return QString();
}

void PalettePick::start(int index)
{
    m_target = index >= 0 && index < kNone ? index : kNone;
}

bool PalettePick::point(qint32 color)
{
    // kNone equals the number of pairs, so this test also keeps the index inside the array.
    if (m_target >= kNone)
        return false;
    m_pairs[m_target] = {color, ColorCode(color)};
    return true;
}

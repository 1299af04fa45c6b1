/*
 * Keeps a window's place and size in a SettingsStore as decimal text, four keys to a section, in
 * twips. Reading falls back key by key, so one unusable value does not discard the other three.
 * Writing only calls setValue and never flushes, so the caller decides when the values reach
 * permanent storage.
 */
#include "storedgeometry.h"

#include "numerictext.h"
#include "settingsstore.h"

namespace {

const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
const QString kTop = QStringLiteral("top");
const QString kLeft = QStringLiteral("left");

qint32 storedOr(const SettingsStore &store, const QString &section, const QString &key, qint32 fallback)
{
    // The fallback serves twice: as the text for a missing key, and again when StoredInt32 gets no
    // number from the stored text.
    return StoredInt32(store.value(section, key, QString::number(fallback))).value_or(fallback);
}

} // namespace

WindowGeometry StoredGeometry(const SettingsStore &store, const QString &section)
{
    WindowGeometry g;
    g.width = storedOr(store, section, kWidth, kDefaultGeometry.width);
    g.height = storedOr(store, section, kHeight, kDefaultGeometry.height);
    g.top = storedOr(store, section, kTop, kDefaultGeometry.top);
    g.left = storedOr(store, section, kLeft, kDefaultGeometry.left);
    return g;
}

WindowGeometry FixedSizeGeometry(const WindowGeometry &stored, qint32 width, qint32 height)
{
    // Height plays no part: for width 6030, a stored 6030 x 9000 is kept whole, while 5000 x 9000
    // takes the layout's size.
    if (stored.width == width)
        return stored;
    return {stored.left, stored.top, width, height};
}

void StoreGeometry(SettingsStore &store, const QString &section, const WindowGeometry &geometry)
{
    store.setValue(section, kTop, QString::number(geometry.top));
    store.setValue(section, kLeft, QString::number(geometry.left));
    store.setValue(section, kWidth, QString::number(geometry.width));
    store.setValue(section, kHeight, QString::number(geometry.height));
}

void StorePosition(SettingsStore &store, const QString &section, qint32 top, qint32 left)
{
    store.setValue(section, kTop, QString::number(top));
    store.setValue(section, kLeft, QString::number(left));
}

/*
 * Moves the display settings between the settings store and ColorSettings. Loading sends each key
 * through storedColor or storedFont, which check the value and fall back for that key alone.
 * Saving writes just three keys, so "tag", "kakko" and "tagfont" stay in the store as they were.
 */
#include "displaysettings.h"

#include "common/numerictext.h"
#include "common/settingsstore.h"

namespace {

// Defaults as the store's own texts, so that a fresh store reads exactly like a written one.
const QString kBackDefault = QStringLiteral("&HE4F7D4");
// These texts repeat the member defaults of ColorSettings, here 0x500000; change both together.
const QString kStrDefault = QStringLiteral("&h500000");
const QString kTagDefault = QStringLiteral("&HFF");
const QString kKakkoDefault = QStringLiteral("&HFF0000");

qint32 storedColor(const SettingsStore &store, const QString &key, const QString &defaultText, qint32 fallback)
{
    // The result is empty when the text gives no number, so that is tested before the value is
    // read. 16777216, one above 0xFFFFFF, also gives the fallback.
    const std::optional<qint32> value = StoredInt32(store.value(kColorSection, key, defaultText));
    // A negative or wider value is no colour; it would paint the box in something unreadable.
    if (!value || *value < 0 || *value > 0xFFFFFF)
        return fallback;
    return *value;
}

QString storedFont(const SettingsStore &store, const QString &key, const QString &fallback)
{
    const QString name = store.value(kColorSection, key, fallback);
    // Trimming serves only this test; a name that passes is returned with its spaces. 255
    // characters pass, 256 do not.
    if (name.trimmed().isEmpty() || name.size() > 255)
        return fallback;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return fallback;
    }
    return name;
}

} // namespace

ColorSettings LoadColorSettings(const SettingsStore &store)
{
    const ColorSettings defaults;
    ColorSettings s;
    s.back = storedColor(store, QStringLiteral("back"), kBackDefault, defaults.back);
    s.str = storedColor(store, QStringLiteral("str"), kStrDefault, defaults.str);
    s.tag = storedColor(store, QStringLiteral("tag"), kTagDefault, defaults.tag);
    s.kakko = storedColor(store, QStringLiteral("kakko"), kKakkoDefault, defaults.kakko);
    s.strfont = storedFont(store, QStringLiteral("strfont"), defaults.strfont);
    s.tagfont = storedFont(store, QStringLiteral("tagfont"), defaults.tagfont);
    return s;
}

void SaveColorSettings(SettingsStore &store, const ColorSettings &settings)
{
    // Colours are written in decimal, so 0x500000 is stored as "5242880".
    store.setValue(kColorSection, QStringLiteral("back"), QString::number(settings.back));
    store.setValue(kColorSection, QStringLiteral("str"), QString::number(settings.str));
    store.setValue(kColorSection, QStringLiteral("strfont"), settings.strfont);
}

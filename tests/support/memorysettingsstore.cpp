/*
 * Reads and writes meet in one flat hash, where section "a" and key "b" share the entry "a/b"; an
 * unset entry reads as the caller's default.
 */
#include "tests/support/memorysettingsstore.h"

namespace {

QString memoryKey(const QString &section, const QString &key)
{
    return section + u'/' + key;
}

} // namespace

QString MemorySettingsStore::value(const QString &section, const QString &key,
                                   const QString &defaultText) const
{
    return m_values.value(memoryKey(section, key), defaultText);
}

void MemorySettingsStore::setValue(const QString &section, const QString &key, const QString &value)
{
    m_values.insert(memoryKey(section, key), value);
}

#include "settingsstore.h"

#include <QSettings>

namespace {

QString settingsKey(const QString &section, const QString &key)
{
    return section + u'/' + key;
}

} // namespace

IniSettingsStore::IniSettingsStore(const QString &application)
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, application, application))
{
}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::value(const QString &section, const QString &key, const QString &defaultText) const
{
    const QVariant stored = m_settings->value(settingsKey(section, key));
    return stored.isValid() ? stored.toString() : defaultText;
}

void IniSettingsStore::setValue(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(settingsKey(section, key), value);
}

void IniSettingsStore::flush()
{
    m_settings->sync();
}

QString MemorySettingsStore::value(const QString &section, const QString &key, const QString &defaultText) const
{
    return m_values.value(settingsKey(section, key), defaultText);
}

void MemorySettingsStore::setValue(const QString &section, const QString &key, const QString &value)
{
    m_values.insert(settingsKey(section, key), value);
}

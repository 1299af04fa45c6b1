#pragma once

#include <QHash>
#include <QString>

#include <memory>

class QSettings;

// Per-user text values addressed by section and key, read with a default.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual QString value(const QString &section, const QString &key, const QString &defaultText) const = 0;
    virtual void setValue(const QString &section, const QString &key, const QString &value) = 0;
    // Writes pending values to permanent storage.
    virtual void flush() {}
};

// The user's settings file $XDG_CONFIG_HOME/<application>/<application>.ini.
class IniSettingsStore : public SettingsStore
{
public:
    explicit IniSettingsStore(const QString &application);
    ~IniSettingsStore() override;
    QString value(const QString &section, const QString &key, const QString &defaultText) const override;
    void setValue(const QString &section, const QString &key, const QString &value) override;
    void flush() override;

private:
    std::unique_ptr<QSettings> m_settings;
};

// Values held in memory only, for tests.
class MemorySettingsStore : public SettingsStore
{
public:
    QString value(const QString &section, const QString &key, const QString &defaultText) const override;
    void setValue(const QString &section, const QString &key, const QString &value) override;

private:
    QHash<QString, QString> m_values;
};

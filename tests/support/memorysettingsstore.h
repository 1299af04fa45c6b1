/*
 * Keeps settings in a hash that lives as long as the object, so a new store starts with nothing
 * set.
 */
#pragma once

#include "common/settingsstore.h"

#include <QHash>

// Values held in memory only, for tests.
class MemorySettingsStore : public SettingsStore
{
public:
    QString value(const QString &section, const QString &key, const QString &defaultText) const override;
    void setValue(const QString &section, const QString &key, const QString &value) override;

private:
    QHash<QString, QString> m_values;
};

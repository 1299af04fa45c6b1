#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class QSettings;

// A stored truth value: "True" or "False" in any letter case, nothing for any other text
// (" True", "1", "yes").
std::optional<bool> StoredFlag(QStringView text);

// Per-user text values addressed by section and key, read with a default.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual QString value(const QString &section, const QString &key, const QString &defaultText) const = 0;
    virtual void setValue(const QString &section, const QString &key, const QString &value) = 0;
    // A truth value, fallback when the stored text is missing or names none (StoredFlag).
    bool flag(const QString &section, const QString &key, bool fallback) const;
    // Stores "True" or "False".
    void setFlag(const QString &section, const QString &key, bool on);
    // Writes pending values to permanent storage; false with the reason when they could not be.
    bool flush(QString *error = nullptr);

protected:
    virtual bool writePending(QString *error)
    {
        Q_UNUSED(error);
        return true;
    }
};

// The user's settings file $XDG_CONFIG_HOME/<application>/<application>.ini, in QSettings' INI
// format. Values set are kept until flush (or the end of the store), which merges them into the
// file as it is then and replaces it through SafeWriteFile.
class IniSettingsStore : public SettingsStore
{
public:
    explicit IniSettingsStore(const QString &application);
    ~IniSettingsStore() override;
    QString value(const QString &section, const QString &key, const QString &defaultText) const override;
    void setValue(const QString &section, const QString &key, const QString &value) override;
    // The settings file.
    QString fileName() const { return m_path; }

protected:
    bool writePending(QString *error) override;

private:
    // Reads the INI bytes through a QSettings over a private copy, which nothing else touches.
    void load(const QByteArray &bytes);

    QString m_path;
    QTemporaryDir m_scratch;
    std::unique_ptr<QSettings> m_read;
    int m_generation = 0;
    QHash<QString, QString> m_pending;
    QStringList m_pendingOrder;
};

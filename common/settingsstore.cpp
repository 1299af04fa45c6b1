#include "settingsstore.h"

#include "filehandling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

namespace {

const QString kScratchFailed = QStringLiteral("設定を一時ファイルに書き出せませんでした。");

QString settingsKey(const QString &section, const QString &key)
{
    return section + u'/' + key;
}

// Writes bytes to a file of our own that no other program touches.
bool writeScratch(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

std::optional<bool> StoredFlag(QStringView text)
{
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

bool SettingsStore::flag(const QString &section, const QString &key, bool fallback) const
{
    return StoredFlag(value(section, key, QString())).value_or(fallback);
}

void SettingsStore::setFlag(const QString &section, const QString &key, bool on)
{
    setValue(section, key, on ? QStringLiteral("True") : QStringLiteral("False"));
}

bool SettingsStore::flush(QString *error)
{
    QString ignored;
    return writePending(error ? error : &ignored);
}

IniSettingsStore::IniSettingsStore(const QString &application)
    : m_path(QSettings(QSettings::IniFormat, QSettings::UserScope, application, application).fileName())
{
    QByteArray bytes;
    QString ignored;
    if (QFileInfo::exists(m_path))
        ReadFileBytes(m_path, &bytes, &ignored);
    load(bytes);
}

IniSettingsStore::~IniSettingsStore()
{
    flush();
}

void IniSettingsStore::load(const QByteArray &bytes)
{
    // A new file name each time: QSettings caches a parsed file by its name.
    const QString copy = m_scratch.filePath(QStringLiteral("read%1.ini").arg(++m_generation));
    QString ignored;
    m_read.reset();
    writeScratch(copy, bytes, &ignored);
    m_read = std::make_unique<QSettings>(copy, QSettings::IniFormat);
}

QString IniSettingsStore::value(const QString &section, const QString &key, const QString &defaultText) const
{
    const QString name = settingsKey(section, key);
    const auto pending = m_pending.constFind(name);
    if (pending != m_pending.constEnd())
        return *pending;
    const QVariant stored = m_read->value(name);
    return stored.isValid() ? stored.toString() : defaultText;
}

void IniSettingsStore::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString name = settingsKey(section, key);
    if (!m_pending.contains(name))
        m_pendingOrder << name;
    m_pending.insert(name, value);
}

bool IniSettingsStore::writePending(QString *error)
{
    if (m_pending.isEmpty())
        return true;
    if (!m_scratch.isValid()) {
        *error = m_scratch.errorString();
        return false;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The lock QSettings takes, so that other writers of this file wait for us (but a writer
    // that hangs does not hang us).
    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.tryLock(5000);

    // Merge into the file as it is now, which another instance may have changed, exactly as
    // QSettings would: it writes the INI text into a private copy, and those bytes go to the
    // real file through the one checked writer.
    QByteArray current;
    if (QFileInfo::exists(m_path) && !ReadFileBytes(m_path, &current, error))
        return false;
    const QString merged = m_scratch.filePath(QStringLiteral("write%1.ini").arg(++m_generation));
    if (!writeScratch(merged, current, error))
        return false;
    {
        QSettings settings(merged, QSettings::IniFormat);
        for (const QString &name : std::as_const(m_pendingOrder))
            settings.setValue(name, m_pending.value(name));
        settings.sync();
        // A format error only says that some lines of the file were not understood; QSettings
        // writes what it did understand, as it always has.
        if (settings.status() == QSettings::AccessError) {
            *error = kScratchFailed + u'\n' + QDir::toNativeSeparators(merged);
            return false;
        }
    }
    QByteArray bytes;
    if (!ReadFileBytes(merged, &bytes, error))
        return false;
    QFile::remove(merged);
    if (bytes != current && !WriteFileAtomically(m_path, bytes, error))
        return false;
    m_pending.clear();
    m_pendingOrder.clear();
    load(bytes);
    return true;
}

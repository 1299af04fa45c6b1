#include "inkwell/desktop/regio.h"

#include "common/codec.h"
#include "common/filehandling.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

const QString kStoreFile = QStringLiteral("/Inkwell/Registry.json");
const QString kKeys = QStringLiteral("keys");
const QString kValues = QStringLiteral("values");

// The store's name for a root key; empty for a value that is no root key.
QString RootName(std::uint32_t root)
{
    switch (root) {
    case RegIO::HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegIO::HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    default:
        return QString();
    }
}

// "a\b\c" -> a, b, c; empty levels ("a\\b", a trailing "\") are skipped.
QStringList KeyLevels(const QString &keyPath)
{
    return keyPath.split(u'\\', Qt::SkipEmptyParts);
}

// Key names are compared without regard to case, and keep the case they were created with.
QString ChildName(const QJsonObject &key, const QString &name)
{
    const QJsonObject keys = key.value(kKeys).toObject();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

// The text before the first NUL, or "err" when it does not fit the read buffer with a NUL.
QString FromBuffer(const QString &data)
{
    const QString text = data.left(data.indexOf(QChar(0)));
    // The buffer holds the bytes up to and including the first NUL.
    if (EncodeCp932(text).size() + 1 > RegIO::kBufferSize)
        return RegIO::kErr;
    return text;
}

// The whole store; an empty store when the file does not exist, nothing when it cannot be read.
std::optional<QJsonObject> LoadStore(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QJsonObject();
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(path, &bytes, &error))
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// The key at the levels below node, when it exists.
std::optional<QJsonObject> FindKey(QJsonObject node, const QStringList &levels)
{
    for (const QString &level : levels) {
        const QString name = ChildName(node, level);
        if (name.isNull())
            return std::nullopt;
        node = node.value(kKeys).toObject().value(name).toObject();
    }
    return node;
}

// Runs change on the existing key at levels below node and stores the changed key back into its
// parents. The error code of change, or kFileNotFound when a level is missing.
long ChangeKey(QJsonObject &node, const QStringList &levels, int from,
               const std::function<long(QJsonObject &)> &change)
{
    if (from == levels.size())
        return change(node);
    const QString name = ChildName(node, levels.at(from));
    if (name.isNull())
        return RegIO::kFileNotFound;
    QJsonObject keys = node.value(kKeys).toObject();
    QJsonObject child = keys.value(name).toObject();
    const long result = ChangeKey(child, levels, from + 1, change);
    if (result == RegIO::kOk) {
        keys.insert(name, child);
        node.insert(kKeys, keys);
    }
    return result;
}

// The key at keyPath under root as the store at path holds it; nothing for an unknown root, an
// unreadable store or a missing key.
std::optional<QJsonObject> ExistingKey(const QString &path, std::uint32_t root, const QString &keyPath)
{
    const QString rootName = RootName(root);
    const std::optional<QJsonObject> store = LoadStore(path);
    if (rootName.isEmpty() || !store)
        return std::nullopt;
    return FindKey(store->value(rootName).toObject(), KeyLevels(keyPath));
}

} // namespace

RegIO::RegIO() : RegIO(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + kStoreFile)
{}

RegIO::RegIO(const QString &storePath) : m_storePath(storePath) {}

QString RegIO::RegReadString(std::uint32_t root, const QString &keyPath, const QString &valueName) const
{
    const std::optional<QJsonObject> key = ExistingKey(m_storePath, root, keyPath);
    if (!key)
        return kErr;
    const QJsonValue data = key->value(kValues).toObject().value(valueName);
    if (!data.isString())
        return kErr;
    return FromBuffer(data.toString());
}

QString RegIO::RegEnumSubKey(std::uint32_t root, const QString &keyPath, int index) const
{
    const std::optional<QJsonObject> key = ExistingKey(m_storePath, root, keyPath);
    if (!key)
        return kErr;
    QStringList names = key->value(kKeys).toObject().keys();
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (index < 0 || index >= names.size())
        return kErr;
    return FromBuffer(names.at(index));
}

namespace {

// Applies change to the key at keyPath of the store at path and writes the store back when
// change succeeded.
long ChangeStore(const QString &path, std::uint32_t root, const QString &keyPath,
                 const std::function<long(QJsonObject &)> &change)
{
    const QString rootName = RootName(root);
    if (rootName.isEmpty())
        return RegIO::kInvalidHandle;
    std::optional<QJsonObject> store = LoadStore(path);
    // A store that cannot be read is left as it is rather than replaced by an empty one.
    if (!store)
        return RegIO::kStoreCorrupt;
    QJsonObject rootKey = store->value(rootName).toObject();
    const long result = ChangeKey(rootKey, KeyLevels(keyPath), 0, change);
    if (result != RegIO::kOk)
        return result;
    store->insert(rootName, rootKey);
    QString error;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
        !WriteFileAtomically(path, QJsonDocument(*store).toJson(QJsonDocument::Indented), &error))
        return RegIO::kAccessDenied;
    return RegIO::kOk;
}

} // namespace

std::uint32_t RegIO::RegCreateSubKey(std::uint32_t root, const QString &parentPath, const QString &newKeyPath)
{
    const QStringList newLevels = KeyLevels(newKeyPath);
    const long result = ChangeStore(m_storePath, root, parentPath, [&](QJsonObject &parent) {
        // Levels that exist are kept as they are; only the missing ones are added.
        std::function<void(QJsonObject &, int)> create = [&](QJsonObject &node, int from) {
            if (from == newLevels.size())
                return;
            QString name = ChildName(node, newLevels.at(from));
            if (name.isNull())
                name = newLevels.at(from);
            QJsonObject keys = node.value(kKeys).toObject();
            QJsonObject child = keys.value(name).toObject();
            create(child, from + 1);
            keys.insert(name, child);
            node.insert(kKeys, keys);
        };
        create(parent, 0);
        return kOk;
    });
    return result == kOk ? 1u : 0u;
}

long RegIO::RegWriteString(std::uint32_t root, const QString &keyPath, const QString &valueName,
                           const QString &text)
{
    return ChangeStore(m_storePath, root, keyPath, [&](QJsonObject &key) {
        QJsonObject values = key.value(kValues).toObject();
        values.insert(valueName, text);
        key.insert(kValues, values);
        return kOk;
    });
}

long RegIO::RegDeleteSubKey(std::uint32_t root, const QString &keyPath, const QString &name)
{
    return ChangeStore(m_storePath, root, keyPath, [&](QJsonObject &key) {
        const QString childName = ChildName(key, name);
        // Only a direct subkey can be deleted: a name with several levels names none.
        if (childName.isNull() || KeyLevels(name).size() != 1)
            return kFileNotFound;
        QJsonObject keys = key.value(kKeys).toObject();
        if (!keys.value(childName).toObject().value(kKeys).toObject().isEmpty())
            return kAccessDenied;
        keys.remove(childName);
        if (keys.isEmpty())
            key.remove(kKeys);
        else
            key.insert(kKeys, keys);
        return kOk;
    });
}

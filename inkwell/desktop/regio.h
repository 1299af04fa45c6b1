#pragma once

#include <QString>

#include <cstdint>

// The program's small key store: a per-user tree of keys below the two root keys, each key
// holding text values by name (the empty name is the key's default value). Every operation opens
// the store, does one thing and, when it changed something, writes the store back atomically.
// Readers answer the failure marker "err"; writers answer 0 or an error code.
class RegIO
{
public:
    // Root key values as callers pass them.
    static constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000u;
    static constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;

    // Error codes of the writing operations.
    static constexpr long kOk = 0;
    static constexpr long kFileNotFound = 2;    // the key or subkey does not exist
    static constexpr long kAccessDenied = 5;    // the store cannot be written; a key with subkeys
    static constexpr long kInvalidHandle = 6;   // not a root key
    static constexpr long kStoreCorrupt = 1009; // the store file is not readable as a store

    // The failure marker of the reading operations.
    static inline const QString kErr = QStringLiteral("err");
    // Data and key names are cut to this many bytes in the system code page, NUL included.
    static constexpr int kBufferSize = 1024;

    // The user's store: Registry.json in the program's settings folder.
    RegIO();
    // The store in the file at storePath (tests).
    explicit RegIO(const QString &storePath);

    // The file that holds the store.
    QString storePath() const { return m_storePath; }

    // The text of a value up to its first NUL; "err" when the key or value is missing or the
    // data does not fit the 1024-byte buffer with its NUL.
    QString RegReadString(std::uint32_t root, const QString &keyPath, const QString &valueName) const;
    // The name of the subkey at index (0-based, names in case-blind order); "err" when the key
    // is missing or has no subkey there.
    QString RegEnumSubKey(std::uint32_t root, const QString &keyPath, int index) const;
    // Creates every missing level of newKeyPath below the existing key parentPath. A nonzero
    // key handle on success (the key is closed again at once, so it only reports success),
    // 0 when the parent is missing or the store cannot be written.
    std::uint32_t RegCreateSubKey(std::uint32_t root, const QString &parentPath, const QString &newKeyPath);
    // Sets a text value of an existing key; 0 or the error code.
    long RegWriteString(std::uint32_t root, const QString &keyPath, const QString &valueName,
                        const QString &text);
    // Deletes the direct subkey name of an existing key; a subkey that has subkeys of its own is
    // refused. 0 or the error code.
    long RegDeleteSubKey(std::uint32_t root, const QString &keyPath, const QString &name);

private:
    QString m_storePath;
};

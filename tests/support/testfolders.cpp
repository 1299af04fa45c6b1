/*
 * Gives tests throwaway folders in place of the user's folders and the program folder.
 * IsolateUserFolders() works through the environment, so it must run before those paths are looked
 * up.
 */
#include "tests/support/testfolders.h"

#include "common/codec.h"
#include "common/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void IsolateUserFolders()
{
    // Static, so the folder outlives this call and is removed at normal program exit.
    static QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    QDir().mkpath(home.path() + QStringLiteral("/config"));
    QDir().mkpath(home.path() + QStringLiteral("/data"));
}

TestFolder::TestFolder() = default;

QString TestFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    return path;
}

QByteArray TestFolder::read(const QString &name) const
{
    QFile in(file(name));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

TestProgramFolder::TestProgramFolder()
{
    SetProgramFolder(path());
}

TestProgramFolder::~TestProgramFolder()
{
    // Runs before the base class deletes the folder, so the setting is cleared while the path
    // still exists.
    SetProgramFolder(QString());
}

QByteArray Cp932(const QString &text)
{
    return EncodeCp932(text);
}

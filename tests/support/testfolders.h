#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points XDG_CONFIG_HOME, XDG_DATA_HOME and HOME at a temporary folder for the whole run, so
// that no test touches the user's files.
void IsolateUserFolders();

// A temporary folder for one test, removed when the test ends.
class TestFolder
{
public:
    TestFolder();
    QString path() const { return m_dir.path(); }
    // The full path of name inside the folder.
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Writes bytes to name and returns its full path.
    QString write(const QString &name, const QByteArray &bytes) const;
    // The bytes of name, empty when it cannot be read.
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// A temporary program folder that ProgramFolder() answers while it lives.
class TestProgramFolder : public TestFolder
{
public:
    TestProgramFolder();
    ~TestProgramFolder();
};

// The CP932 bytes of a text, for building fixtures from readable source text.
QByteArray Cp932(const QString &text);

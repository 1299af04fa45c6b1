#pragma once

// Makes the file system fail under the code a test drives: the fault library (faultinject.c)
// preloaded into the test program, one armed failure of it, and a small file system of the
// test's own that can be filled up or made read-only.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Starts this program again with the library preloaded, once; call it from a static
// initializer, since the library must be in place before anything runs. True when it is loaded.
inline bool RestartWithFaultLibrary(const char *library)
{
    if (dlsym(RTLD_DEFAULT, "quill_fault_arm"))
        return true;
    if (getenv("QUILL_FAULT_RESTARTED"))
        return false;
    std::string preload = library;
    if (const char *old = getenv("LD_PRELOAD"); old && *old)
        preload += std::string(":") + old;
    setenv("LD_PRELOAD", preload.c_str(), 1);
    setenv("QUILL_FAULT_RESTARTED", "1", 1);
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> words;
    for (std::string word; std::getline(cmdline, word, '\0');)
        words.push_back(word);
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    return false;
}

// One failure of the fault library, armed for the folder while it lives: the nth call named
// call on a file in folder (whose name matches the shell pattern name, when given) fails with
// error; shortWrites cuts every counted write to that many bytes.
class Fault
{
public:
    Fault(const QString &folder, const char *call, int nth, const char *error, int shortWrites = 0,
          const QString &name = QString())
    {
        qputenv("QUILL_FAULT_DIR", QFile::encodeName(folder));
        qputenv("QUILL_FAULT_CALL", call);
        qputenv("QUILL_FAULT_NTH", QByteArray::number(nth));
        qputenv("QUILL_FAULT_ERRNO", error);
        qputenv("QUILL_FAULT_SHORT", QByteArray::number(shortWrites));
        qputenv("QUILL_FAULT_NAME", QFile::encodeName(name));
        arm();
    }
    ~Fault() { disarm(); }
    Fault(const Fault &) = delete;
    Fault &operator=(const Fault &) = delete;

    // The chosen call has come (and failed) since the fault was armed.
    static bool fired()
    {
        auto function = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "quill_fault_fired"));
        return function && function() != 0;
    }
    // No call fails from now on.
    static void disarm()
    {
        qunsetenv("QUILL_FAULT_DIR");
        qunsetenv("QUILL_FAULT_NAME");
        arm();
    }
    static bool loaded() { return dlsym(RTLD_DEFAULT, "quill_fault_arm") != nullptr; }

private:
    static void arm()
    {
        if (auto function = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "quill_fault_arm")))
            function();
    }
};

#define ASSERT_SHIM()                                                                                        \
    ASSERT_TRUE(Fault::loaded()) << "the fault library " QUILL_FAULT_SHIM " is not preloaded"

// A tmpfs of a given size mounted at a temporary folder while it lives. Mounting needs root and
// permission to mount; mounted() says whether it worked, and error() why not.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const char *size)
    {
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("quilltest", QFile::encodeName(path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) == 0)
            m_mounted = true;
        else
            m_error = qt_error_string(errno);
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }
    QString path() const { return m_mountPoint.path(); }
    QString file(const QString &name) const { return path() + u'/' + name; }
    QByteArray read(const QString &name) const
    {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // Writes bytes to name and returns its full path.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << name.toStdString();
        EXPECT_EQ(out.write(bytes), bytes.size()) << name.toStdString();
        return file(name);
    }
    // Fills the file system to its last byte with a file named "filler".
    void fill() const
    {
        FILE *filler = std::fopen(QFile::encodeName(file("filler")).constData(), "wb");
        ASSERT_NE(filler, nullptr);
        std::setvbuf(filler, nullptr, _IONBF, 0);
        const QByteArray block(4096, 'x');
        while (std::fwrite(block.constData(), 1, block.size(), filler) == size_t(block.size())) {
        }
        while (std::fwrite("x", 1, 1, filler) == 1) {
        }
        ASSERT_EQ(errno, ENOSPC);
        std::fclose(filler);
    }
    // Nobody may write to it any more, root included.
    bool remountReadOnly() const
    {
        return ::mount("quilltest", QFile::encodeName(path()).constData(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
    QString m_error;
};

// A path as the system calls take it.
inline QByteArray NativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// What lstat says of path; the test fails when there is nothing there.
inline struct stat LstatOf(const QString &path)
{
    struct stat st = {};
    EXPECT_EQ(::lstat(NativePath(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// Every entry of the folder, hidden ones too (a writer's leftover temporary file would be one),
// sorted.
inline QStringList FolderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Sets the process umask while it lives.
class Umask
{
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_old;
};

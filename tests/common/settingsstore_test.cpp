/*
 * Checks settings addressed by section and key, first in a memory store and then in one backed by
 * an INI file, and ends with the text form of colours. The INI tests set values, flush, and then
 * look at the disk, either through a second store opened under the same name or through the raw
 * bytes. Each of them uses a name of its own, so their files under XDG_CONFIG_HOME do not meet.
 * That variable has to be set before the run, as the expected paths are built from it.
 */
#include "common/colorcode.h"
#include "common/settingsstore.h"
#include "tests/support/memorysettingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// In the first three rows the fallback is the opposite of the expected result, so only real
// parsing can pass them. "1" and "True " show that neither digits nor a trailing blank count as
// true.
TEST(SettingsStore, flagsAreTrueOrFalseInAnyCase_anythingElseKeepsTheKeysDefault)
{
    struct Case
    {
        const char *stored;
        bool fallback;
        bool expected;
    } cases[] = {{"True", false, true},   {"false", true, false}, {"TRUE", false, true},
                 {"", true, true},        {"yes", true, true},    {"1", false, false},
                 {"True ", false, false}, {nullptr, true, true}};
    for (const Case &c : cases) {
        MemorySettingsStore store;
        // The nullptr row leaves the key unset, which tests a missing key apart from one stored as
        // empty text.
        if (c.stored)
            store.setValue("Q2Vmain", "dragmode", c.stored);
        EXPECT_EQ(store.flag("Q2Vmain", "dragmode", c.fallback), c.expected)
            << (c.stored ? c.stored : "(missing)");
    }
    MemorySettingsStore store;
    store.setFlag("Q2Vmain", "dragmode", false);
    EXPECT_EQ(store.value("Q2Vmain", "dragmode", ""), "False");
    store.setFlag("Q2Vmain", "dragmode", true);
    EXPECT_EQ(store.value("Q2Vmain", "dragmode", ""), "True");
}

TEST(SettingsStore, iniStoreKeepsTextValuesPerSectionInTheUsersConfigFolder)
{
    {
        IniSettingsStore store("QuillTest");
        // Expecting the default here means that the config folder must start without this file.
        EXPECT_EQ(store.value("Q2Vmain", "font", "9"), QStringLiteral("9"));
        store.setValue("Q2Vmain", "font", "13");
        store.setValue("recent", "1", QStringLiteral("/home/ユーザー/a b.htm"));
        store.flush();
    }
    // A second store has to get its values from the file; a lost value would show up as the
    // default 9.
    IniSettingsStore reopened("QuillTest");
    EXPECT_EQ(reopened.value("Q2Vmain", "font", "9"), QStringLiteral("13"));
    EXPECT_EQ(reopened.value("recent", "1", ""), QStringLiteral("/home/ユーザー/a b.htm"));
    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/QuillTest/QuillTest.ini";
    EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
}

// Gives an empty array for a file that cannot be opened as well as for an empty one, so an
// equality check alone does not prove that a file exists.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, since opening a file for writing does not. A failed ASSERT
// leaves only this helper and the calling test goes on, so look at the first failure reported.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The store and a plain QSettings start from the same bytes and get the same changes. QSettings
// itself thus supplies the expected escapes and section order, and none of that has to be spelled
// out here.
TEST(SettingsStore, iniStoreWritesTheBytesQSettingsWritesAndKeepsWhatItDoesNotKnow)
{
    // A file as an older version left it, with a key and a section this one does not use.
    const QByteArray existing = "[General]\nother=1\n\n[Q2Vmain]\nfont=9\nwidth=12000\n\n"
                                "[recent]\n1=/home/a.htm\n";
    const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + "/QuillBytes/QuillBytes.ini";
    writeBytes(path, existing);
    const QTemporaryDir plainFolder;
    const QString plainPath = plainFolder.filePath("plain.ini");
    writeBytes(plainPath, existing);

    // The rows replace a value, add a key to an existing section, start new sections, and use text
    // an INI file must escape or quote: non-ASCII letters, semicolon, equals sign, outer blanks,
    // and blanks in section and key names.
    const struct
    {
        QString section, key, value;
    } changes[] = {{"Q2Vmain", "font", "13"},
                   {"recent", "2", QStringLiteral("/home/ユーザー/a b;c=d.htm")},
                   {"color", "back", "&HE4F7D4"},
                   {"Q2Vmain", "dragmode", "True"},
                   {"table form", "key with space", " padded "}};
    {
        IniSettingsStore store("QuillBytes");
        EXPECT_EQ(store.value("Q2Vmain", "width", ""), QStringLiteral("12000"));
        QSettings plain(plainPath, QSettings::IniFormat);
        for (const auto &change : changes) {
            store.setValue(change.section, change.key, change.value);
            plain.setValue(change.section + u'/' + change.key, change.value);
        }
        QString error;
        EXPECT_TRUE(store.flush(&error)) << error.toStdString();
        // Both files must be on disk before their bytes are compared, hence the explicit sync
        // beside the store's flush.
        plain.sync();
    }
    EXPECT_EQ(fileBytes(path), fileBytes(plainPath));
    EXPECT_TRUE(fileBytes(path).contains("other=1")) << fileBytes(path).toStdString();

    IniSettingsStore reopened("QuillBytes");
    // The default "-" is none of the stored values, so a lost key cannot pass unnoticed.
    for (const auto &change : changes)
        EXPECT_EQ(reopened.value(change.section, change.key, "-"), change.value);
}

// The first store holds an unsaved change while the second one saves. If flush wrote back the
// state seen at opening, recent/1 would be lost.
TEST(SettingsStore, iniStoreMergesIntoChangesMadeSinceItWasOpened)
{
    IniSettingsStore store("QuillMerge");
    store.setValue("Q2Vmain", "font", "13");
    {
        // Another window of the program saves its own key meanwhile.
        IniSettingsStore other("QuillMerge");
        other.setValue("recent", "1", "/home/b.htm");
        ASSERT_TRUE(other.flush());
    }
    ASSERT_TRUE(store.flush());
    IniSettingsStore reopened("QuillMerge");
    EXPECT_EQ(reopened.value("Q2Vmain", "font", ""), QStringLiteral("13"));
    EXPECT_EQ(reopened.value("recent", "1", ""), QStringLiteral("/home/b.htm"));
}

// Asking for a default must not store it: no file may appear, neither at the flush nor when the
// store is destroyed.
TEST(SettingsStore, iniStoreWithNothingSet_writesNothing)
{
    const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + "/QuillUntouched/QuillUntouched.ini";
    {
        IniSettingsStore store("QuillUntouched");
        EXPECT_EQ(store.value("Q2Vmain", "font", "9"), QStringLiteral("9"));
        EXPECT_TRUE(store.flush());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(SettingsStore, iniStoreReportsAFolderWhereItsFileShouldBe)
{
    const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + "/QuillBlocked/QuillBlocked.ini";
    ASSERT_TRUE(QDir().mkpath(path));
    IniSettingsStore store("QuillBlocked");
    store.setValue("Q2Vmain", "font", "13");
    QString error;
    EXPECT_FALSE(store.flush(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
    // rmdir removes only an empty folder, so this also shows that the failed flush left nothing
    // inside it.
    ASSERT_TRUE(QDir().rmdir(path));
    // The value is not set again: a failed flush has to keep the change pending so that a later
    // one can write it.
    EXPECT_TRUE(store.flush(&error)) << error.toStdString();
    EXPECT_TRUE(fileBytes(path).contains("font=13"));
}

TEST(SettingsStore, memoryStoreAnswersDefaultsUntilWritten)
{
    MemorySettingsStore store;
    EXPECT_EQ(store.value("color", "back", "&HE4F7D4"), QStringLiteral("&HE4F7D4"));
    // 15005652 is &HE4F7D4 in decimal. The store hands back the text as written and does not
    // convert between the two forms.
    store.setValue("color", "back", "15005652");
    EXPECT_EQ(store.value("color", "back", "&HE4F7D4"), QStringLiteral("15005652"));
}

// Red is the lowest byte of the number, so the code reverses the order of the hex literal:
// 0xE4F7D4 has red D4, green F7 and blue E4 and becomes #D4F7E4. Small parts keep their leading
// zero.
TEST(ColorCode, partsAreTwoUpperCaseDigitsRedFirst)
{
    struct Case
    {
        qint64 color;
        QString code;
    } cases[] = {{0, "#000000"}, {0xFFFFFF, "#FFFFFF"}, {0x0A0B0C, "#0C0B0A"}, {0xE4F7D4, "#D4F7E4"}};
    for (const Case &c : cases)
        EXPECT_EQ(ColorCode(c.color), c.code);
    const HexColor hex = ColorToHex(0x0A0B0C);
    EXPECT_EQ(hex.red, QStringLiteral("0C"));
    EXPECT_EQ(hex.green, QStringLiteral("0B"));
    EXPECT_EQ(hex.blue, QStringLiteral("0A"));
}

} // namespace

#include "common/colorcode.h"
#include "common/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

TEST(SettingsStore, iniStoreKeepsTextValuesPerSectionInTheUsersConfigFolder)
{
    {
        IniSettingsStore store("QuillTest");
        EXPECT_EQ(store.value("Q2Vmain", "font", "9"), QStringLiteral("9"));
        store.setValue("Q2Vmain", "font", "13");
        store.setValue("recent", "1", QStringLiteral("/home/ユーザー/a b.htm"));
        store.flush();
    }
    IniSettingsStore reopened("QuillTest");
    EXPECT_EQ(reopened.value("Q2Vmain", "font", "9"), QStringLiteral("13"));
    EXPECT_EQ(reopened.value("recent", "1", ""), QStringLiteral("/home/ユーザー/a b.htm"));
    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/QuillTest/QuillTest.ini";
    EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
}

TEST(SettingsStore, memoryStoreAnswersDefaultsUntilWritten)
{
    MemorySettingsStore store;
    EXPECT_EQ(store.value("color", "back", "&HE4F7D4"), QStringLiteral("&HE4F7D4"));
    store.setValue("color", "back", "15005652");
    EXPECT_EQ(store.value("color", "back", "&HE4F7D4"), QStringLiteral("15005652"));
}

TEST(ColorCode, partsAreTwoUpperCaseDigitsRedFirst)
{
    struct Case {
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

/*
 * Passes a path with a blank through OpenWithShell and checks that the launcher receives exactly
 * one local file URL.
 */
#include "inkwell/desktop/programlauncher.h"

#include "tests/inkwell/desktop/fakelauncher.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenWithShell, opensTheFileUrl)
{
    FakeLauncher launcher;
    EXPECT_TRUE(OpenWithShell(launcher, "/opt/q p/QPhelp.htm"));
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened[0], QUrl::fromLocalFile("/opt/q p/QPhelp.htm"));
}

} // namespace

#include "inkwell/desktop/processtree.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <limits>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

TEST(ParentProcessId, readsTheSystemsProcessTable)
{
    EXPECT_EQ(ParentProcessId(getpid()), getppid());
    // The name stands in parentheses and may hold blanks and parentheses of its own.
    char saved[16] = {};
    prctl(PR_GET_NAME, saved);
    prctl(PR_SET_NAME, "t) R 1 (x");
    EXPECT_EQ(ParentProcessId(getpid()), getppid());
    prctl(PR_SET_NAME, saved);
    EXPECT_EQ(ParentProcessId(0), 0);
    EXPECT_EQ(ParentProcessId(-5), 0);
    EXPECT_EQ(ParentProcessId(std::numeric_limits<qint32>::max()), 0);

    // A process started by a process this test started descends from it.
    QProcess shell;
    shell.start("/bin/sh", {"-c", "sleep 30 & echo $!; wait"});
    ASSERT_TRUE(shell.waitForReadyRead(10000));
    const qint64 sleeper = shell.readLine().trimmed().toLongLong();
    EXPECT_TRUE(IsProcessOrDescendant(sleeper, shell.processId(), ParentProcessId));
    EXPECT_FALSE(IsProcessOrDescendant(getpid(), shell.processId(), ParentProcessId));
    ::kill(pid_t(sleeper), SIGTERM);
    shell.waitForFinished(10000);
}

} // namespace

/*
 * Checks that a named lock has one holder at a time and that a lock file left by a dead process
 * does not block the next start.
 */
#include "platform/instance_lock.h"

#include "platform/app_paths.h"

#include <QFile>
#include <QLockFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    TInstanceLock first(QStringLiteral("TWLinkhoardMutex"));
    TInstanceLock second(QStringLiteral("TWLinkhoardMutex"));
    EXPECT_EQ(first.lockFilePath(), RuntimeFolder() + "TWLinkhoardMutex.lock");

    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(first.tryAcquire()) << "asking again keeps the lock";
    EXPECT_FALSE(second.tryAcquire());

    first.release();
    EXPECT_TRUE(second.tryAcquire());
    EXPECT_FALSE(first.isHeld());
}

TEST(InstanceLock, LockOfADeadProcessIsTakenOver)
{
    TInstanceLock lock(QStringLiteral("TWLinkhoardMutex"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips destructors, so QLockFile cannot remove its file on the way out.
    if (child == 0) {
        // The child takes the lock and dies without letting go.
        QLockFile held(lock.lockFilePath());
        held.setStaleLockTime(0);
        ::_exit(held.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit status 0 tells that the child really got the lock.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Without the leftover file the last check would merely take a free lock.
    ASSERT_TRUE(QFile::exists(lock.lockFilePath()));

    EXPECT_TRUE(lock.tryAcquire());
}

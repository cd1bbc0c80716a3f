/*
 * Checks that a database file has one lock holder at a time, by letting two lock objects in the
 * same process compete for it. Hold either takes the lock, reports another holder, or reports that
 * no lock could be made. Holding a second path gives up the first, so the order of the calls
 * decides what the other object may take at each step.
 */
#include "store/database_lock.h"

#include "support/isolated_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString PathIn(const QString& name)
{
    return lhtest::currentHome().root() + u'/' + name;
}

} // namespace

TEST(DatabaseLock, SecondHolderIsRefusedAndASwitchMovesTheLock)
{
    const QString first = PathIn("first.dat");
    const QString second = PathIn("second.dat");
    TDatabaseLock program;
    ASSERT_EQ(program.Hold(first), TDatabaseLockState::Held);
    EXPECT_EQ(program.LockFilePath(), first + ".lock");
    EXPECT_TRUE(QFile::exists(first + ".lock"));
    EXPECT_EQ(program.Hold(first), TDatabaseLockState::Held) << "holding it again keeps it";

    TDatabaseLock other;
    EXPECT_EQ(other.Hold(first), TDatabaseLockState::InUse);
    EXPECT_FALSE(other.IsHeld());

    ASSERT_EQ(program.Hold(second), TDatabaseLockState::Held);
    EXPECT_FALSE(QFile::exists(first + ".lock"));
    EXPECT_EQ(other.Hold(first), TDatabaseLockState::Held);
    EXPECT_EQ(other.Hold(second), TDatabaseLockState::InUse);

    program.Release();
    EXPECT_FALSE(QFile::exists(second + ".lock"));
    EXPECT_EQ(other.Hold(second), TDatabaseLockState::Held);
}

TEST(DatabaseLock, OneLockWhateverTheWayToTheFileAndNoneWhereNoFileCanBeMade)
{
    const QString real = PathIn("real.dat");
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(real, PathIn("link.dat")));
    TDatabaseLock program;
    // No "sub" folder is created here, so "sub/.." has to cancel out in the path itself, while
    // link.dat has to be followed to real.dat.
    ASSERT_EQ(program.Hold(PathIn("sub/../real.dat")), TDatabaseLockState::Held);
    TDatabaseLock other;
    EXPECT_EQ(other.Hold(PathIn("link.dat")), TDatabaseLockState::InUse);

    EXPECT_EQ(other.Hold(PathIn("no/such/folder/x.dat")), TDatabaseLockState::NoLock);
    EXPECT_EQ(other.LockFilePath(), QString());
}

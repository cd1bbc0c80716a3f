#include "store/database_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

TDatabaseLock::TDatabaseLock() = default;

TDatabaseLock::~TDatabaseLock() = default;

QString TDatabaseLock::LockFileOf(const QString& databasePath)
{
    // A database reached through a link and by its own name gets one lock, and a file about
    // to be made gets the one it will have.
    const QFileInfo info(databasePath);
    if (info.exists())
        return info.canonicalFilePath() + QStringLiteral(".lock");
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString base = folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + u'/' + info.fileName();
    return base + QStringLiteral(".lock");
}

TDatabaseLockState TDatabaseLock::Hold(const QString& databasePath)
{
    const QString path = LockFileOf(databasePath);
    if (IsHeld() && path == m_lockPath)
        return TDatabaseLockState::Held;
    Release();
    auto lock = std::make_unique<QLockFile>(path);
    // Held for as long as the database is open, however long: only the death of its
    // process makes a lock stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? TDatabaseLockState::InUse : TDatabaseLockState::NoLock;
    m_lock = std::move(lock);
    m_lockPath = path;
    return TDatabaseLockState::Held;
}

void TDatabaseLock::Release()
{
    m_lock.reset(); // unlocks
    m_lockPath.clear();
}

bool TDatabaseLock::IsHeld() const
{
    return m_lock && m_lock->isLocked();
}

QString TDatabaseLock::LockFilePath() const
{
    return IsHeld() ? m_lockPath : QString();
}

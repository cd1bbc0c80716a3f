#include "platform/instance_lock.h"

#include "platform/app_paths.h"

#include <QLockFile>

#include <cerrno>
#include <csignal>

namespace {

QString instanceLockPath(const QString& name)
{
    return RuntimeFolder() + name + QStringLiteral(".lock");
}

} // namespace

TInstanceLock::TInstanceLock(const QString& name)
    : m_path(instanceLockPath(name))
{
}

TInstanceLock::~TInstanceLock() = default;

bool TInstanceLock::tryAcquire()
{
    if (isHeld())
        return true;
    auto lock = std::make_unique<QLockFile>(m_path);
    // A running instance holds its lock for as long as it runs, however long that is: only
    // a lock whose process is gone counts as stale (QLockFile checks that itself).
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

bool TInstanceLock::isHeld() const
{
    return m_lock && m_lock->isLocked();
}

void TInstanceLock::release()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

bool IsInstanceLockHeld(const QString& name)
{
    QLockFile lock(instanceLockPath(name));
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    // Signal 0 only asks whether the process exists.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The lock that marks the running main program.
inline constexpr auto kInstanceLockName = "TWLinkhoardMutex";

// A lock that marks a running instance: a QLockFile named after the given name in
// RuntimeFolder(), held for the life of the object. A lock left by a process that is
// gone is taken over.
class TInstanceLock {
public:
    explicit TInstanceLock(const QString& name);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // True when this object now holds the lock (also when it already did); false when
    // another living process holds it.
    bool tryAcquire();
    bool isHeld() const;
    void release();
    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// Whether a living process holds the lock of that name; the lock is only looked at, never
// taken (a program starting at the same moment must not see it taken).
bool IsInstanceLockHeld(const QString& name);

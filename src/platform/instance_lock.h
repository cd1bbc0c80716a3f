#pragma once

#include <QString>

#include <memory>

class QLockFile;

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

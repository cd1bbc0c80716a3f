#pragma once

#include <QString>

#include <memory>

class QLockFile;

enum class TDatabaseLockState {
    Held,    // this object holds the lock
    InUse,   // a living process (this one included) holds it already
    NoLock,  // no lock file can be made there (a read-only or missing folder)
};

// Marks a database file as open: a lock file beside it ("<database>.lock") held for as long
// as the file is the open database. Programs that write databases of their own accord (the
// command-line companion) refuse one whose lock a living process holds. A lock left by a
// process that is gone is taken over.
class TDatabaseLock {
public:
    TDatabaseLock();
    ~TDatabaseLock();
    TDatabaseLock(const TDatabaseLock&) = delete;
    TDatabaseLock& operator=(const TDatabaseLock&) = delete;

    // Lets go of the database held so far and takes the lock of `databasePath` (holding the
    // same file again keeps its lock). Only `Held` leaves a lock held.
    TDatabaseLockState Hold(const QString& databasePath);
    void Release();
    bool IsHeld() const;
    // The lock file held; empty when none is.
    QString LockFilePath() const;

    // The lock file of a database: beside the file its path leads to.
    static QString LockFileOf(const QString& databasePath);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_lockPath;
};

/*
 * Keeps one parsed hive per file name in a process-wide table and hands it out as a shared pointer
 * to a const hive. Current compares the file's present stamp with the stored one and parses only
 * on a mismatch; Save drops the entry, writes the file, and stores a new entry only for a lock
 * holder. One mutex guards both the table and the save count, so CacheMutex must be held wherever
 * either is touched.
 */
#include "platform/registry_hive_cache.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>

namespace {

struct TFileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    // A file that stat cannot reach keeps the default stamp. Two such stamps compare equal, so the
    // hive of a missing file is cached as well.
    static TFileStamp Of(const QString& fileName)
    {
        TFileStamp stamp;
        struct stat info {};
        if (::stat(QFile::encodeName(fileName).constData(), &info) != 0)
            return stamp;
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modified = info.st_mtim;
        stamp.changed = info.st_ctim;
        return stamp;
    }

    bool operator==(const TFileStamp& other) const
    {
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return exists == other.exists && device == other.device && inode == other.inode
            && size == other.size && same(modified, other.modified) && same(changed, other.changed);
    }
};

struct TCachedHive {
    TFileStamp stamp;
    std::shared_ptr<const TRegistryHive> hive;
};

QMutex& CacheMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, TCachedHive>& CachedHives()
{
    static QHash<QString, TCachedHive> hives;
    return hives;
}

int& saveCount()
{
    static int count = 0;
    return count;
}

} // namespace

int THiveCache::SaveCount()
{
    QMutexLocker lock(&CacheMutex());
    return saveCount();
}

std::shared_ptr<const TRegistryHive> THiveCache::Current(const QString& fileName)
{
    // Stamped before reading: a change while reading leaves a stamp that no longer matches,
    // so the next call reads again rather than keeping old contents.
    const TFileStamp stamp = TFileStamp::Of(fileName);
    // Held through the load too, so threads that miss on the same unchanged file at once do not
    // each parse it.
    QMutexLocker lock(&CacheMutex());
    const auto found = CachedHives().constFind(fileName);
    if (found != CachedHives().constEnd() && found->stamp == stamp)
        return found->hive;
    auto hive = std::make_shared<const TRegistryHive>(TRegistryHive::Load(fileName));
    CachedHives().insert(fileName, TCachedHive{stamp, hive});
    return hive;
}

void THiveCache::Save(const QString& fileName, TRegistryHive hive, bool holdsWriteLock)
{
    QMutexLocker lock(&CacheMutex());
    // Removed before writing: if the write throws, no entry is left and the next Current loads the
    // file.
    CachedHives().remove(fileName);
    hive.Save(fileName);
    ++saveCount();
    if (holdsWriteLock)
        CachedHives().insert(fileName, TCachedHive{TFileStamp::Of(fileName), std::make_shared<const TRegistryHive>(std::move(hive))});
}

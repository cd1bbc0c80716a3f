/*
 * Flushes a folder through a descriptor opened on the folder itself, after telling the observer,
 * if one is set.
 */
#include "platform/folder_sync.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::function<void(const QString&)>& observer()
{
    static std::function<void(const QString&)> watching;
    return watching;
}

} // namespace

bool SyncFolder(const QString& folder)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    // Told before the folder is opened, so the observer also hears of flushes that fail.
    if (observer())
        observer()(absolute);
    // O_DIRECTORY makes the open fail when the path is not a folder.
    const int fd = ::open(QFile::encodeName(absolute).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

bool SyncFolderOf(const QString& filePath)
{
    return SyncFolder(QFileInfo(filePath).absolutePath());
}

void SetFolderSyncObserver(std::function<void(const QString& folder)> watcher)
{
    observer() = std::move(watcher);
}

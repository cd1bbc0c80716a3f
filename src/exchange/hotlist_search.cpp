/*
 * Walks a folder tree depth first and collects the files that look like hotlists. FindHotlists
 * starts the recursion, SearchFolder appends to one shared list, and a candidate's first bytes go
 * through HasHotlistMarkers.
 */
#include "exchange/hotlist_search.h"

#include "exchange/hotlist_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool Stopped(const std::atomic<bool>* stop)
{
    // Relaxed order is enough because the flag publishes no other data; a null pointer means the
    // search runs to its end.
    return stop && stop->load(std::memory_order_relaxed);
}

bool IsHotlistFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened counts as no hotlist, so the search goes on.
    return file.open(QIODevice::ReadOnly) && HasHotlistMarkers(file.read(kHotlistMarkerScanBytes));
}

void SearchFolder(const QString& path, const std::atomic<bool>* stop, QStringList& found)
{
    const QDir folder(path);
    // Regular files only: a pipe or a device named "*.adr" would block or never end.
    // Name patterns match in any case, as "*.adr" did where hotlists come from.
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.adr")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        if (Stopped(stop))
            return;
        if (IsHotlistFile(file.filePath()))
            found.append(file.absoluteFilePath());
    }
    const QFileInfoList folders = folder.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& sub : folders) {
        if (Stopped(stop))
            return;
        if (!sub.fileName().startsWith(QLatin1Char('.')) && !sub.isSymLink())
            SearchFolder(sub.filePath(), stop, found);
    }
}

} // namespace

bool HasHotlistMarkers(const QByteArray& start)
{
    // Decoding comes first because in UTF-16 the marker's letters are separated by zero bytes.
    const QString text = DecodeHotlistText(start);
    return text.contains(QLatin1String("#URL")) && text.contains(QLatin1String("#FOLDER"));
}

QStringList FindHotlists(const QString& root, const std::atomic<bool>* stop)
{
    QStringList found;
    // QDir takes an empty path as the current directory, which nobody asked to search.
    if (!root.trimmed().isEmpty())
        SearchFolder(root, stop, found);
    return found;
}

/*
 * Turns a folder of shortcut files into an import tree. WalkFolder() adds what it finds to the
 * node it is given and calls itself for sub-folders, while ShortcutAddress() supplies each link's
 * address. A shortcut that fails to read keeps its place in the tree with a substitute address.
 */
#include "exchange/favorites_reader.h"

#include "exchange/import_error.h"
#include "settings/ini_file.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

const QString kShortcutExtension = QStringLiteral(".url");

QString ShortcutAddress(const QString& path)
{
    try {
        const TIniFile shortcut(path);
        return shortcut.ReadString(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), QStringLiteral("no path"));
    } catch (const std::exception&) {
        // A shortcut that cannot be read still names a favorite.
        return QStringLiteral("no path");
    }
}

void WalkFolder(const QString& path, TImportedNode& parent, int depth)
{
    // Hidden entries and sockets, pipes and devices are not listed; the order is the
    // file system's own.
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // On Unix the listing already drops dot names as hidden; on Windows a dot does not hide a
        // file, so this test is needed.
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (entry.isDir()) {
            // Deeper folders are left out, as unreadable ones are.
            if (entry.isSymLink() || depth >= kMaxImportDepth)
                continue;
            TImportedNode folder;
            folder.IsFolder = true;
            folder.Title = name;
            folder.Browser = QStringLiteral("0");
            WalkFolder(entry.filePath(), folder, depth + 1);
            // Moved in only once filled, so the reference passed down does not point into the
            // parent's growing list.
            parent.Children.push_back(std::move(folder));
        } else if (name.endsWith(kShortcutExtension, Qt::CaseInsensitive) && entry.size() <= kMaxShortcutFileSize) {
            TImportedNode link;
            // The match ignores case but the length is the same, so "News.URL" becomes "News".
            link.Title = name.chopped(kShortcutExtension.size());
            link.URL = ShortcutAddress(entry.filePath());
            parent.Children.push_back(std::move(link));
        }
    }
}

} // namespace

TImportedNode ReadFavoritesFolder(const QString& folder)
{
    TImportedNode top;
    top.IsFolder = true;
    top.Title = QStringLiteral("Internet Explorer");
    // QDir takes an empty path as the current directory, which would be imported by mistake
    // without this test.
    if (!folder.trimmed().isEmpty())
        WalkFolder(folder, top, 0);
    return top;
}

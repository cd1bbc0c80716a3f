#include "exchange/firefox_reader.h"

#include "exchange/firefox_places_query.h"
#include "exchange/import_error.h"
#include "platform/private_copies.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

struct TRoot {
    const char* Guid;
    const char* Title;
};

// The folders the browser shows at the top, in its order.
const TRoot kRoots[] = {
    {"menu________", "Bookmarks Menu"},
    {"toolbar_____", "Bookmarks Toolbar"},
    {"unfiled_____", "Other Bookmarks"},
    {"mobile______", "Mobile Bookmarks"},
};

// Copies the database with the write-ahead log and its index, which hold the changes not yet
// written into the database itself.
QString PrivateCopy(const QString& path, const QTemporaryDir& folder)
{
    const QString copy = folder.filePath(QStringLiteral("places.sqlite"));
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile source(path + suffix);
        if (!suffix.isEmpty() && !source.exists())
            continue;
        if (!source.copy(copy + suffix))
            throw TImportError(path + suffix + QStringLiteral(": ") + source.errorString());
        // The browsing history inside is the user's alone, whatever the original allows.
        QFile::setPermissions(copy + suffix, QFile::ReadOwner | QFile::WriteOwner);
    }
    return copy;
}

} // namespace

TImportedNode ReadFirefoxPlaces(const QString& path, const QString& title)
{
    if (!QFileInfo(path).isFile())
        throw TImportError(path + QStringLiteral(": no such file"));
    const auto folder = MakePrivateCopyFolder();
    if (!folder->isValid())
        throw TImportError(path + QStringLiteral(": no private copy can be made: ") + folder->errorString());
    const TFirefoxPlaces places = QueryFirefoxPlaces(PrivateCopy(path, *folder), path);

    TImportedNode top;
    top.IsFolder = true;
    top.Title = title;
    for (const TRoot& root : kRoots) {
        TImportedNode folderNode = places.Folder(QString::fromLatin1(root.Guid));
        if (folderNode.Children.empty())
            continue;
        folderNode.Title = QString::fromLatin1(root.Title);
        top.Children.push_back(std::move(folderNode));
    }
    return top;
}

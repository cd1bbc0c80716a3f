#include "cli/import_command.h"

#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "cli/database_commands.h"
#include "cli/database_password.h"
#include "cli/json_writer.h"
#include "exchange/chromium_reader.h"
#include "exchange/favorites_reader.h"
#include "exchange/firefox_reader.h"
#include "exchange/hotlist_reader.h"
#include "exchange/hotlist_search.h"
#include "exchange/import_error.h"
#include "exchange/import_source_file.h"
#include "exchange/imported_records.h"
#include "exchange/imported_tree.h"
#include "exchange/netscape_reader.h"
#include "platform/code_page.h"
#include "store/database_lock.h"
#include "store/database_save.h"
#include "store/database_stream_writer.h"
#include "store/my_bookmark.h"
#include "store/older_password.h"
#include "store/unreadable_guard.h"

#include <QFileInfo>

#include <functional>

namespace {

using TReader = std::function<TImportedNode(const QString&)>;
using TStreamer = void (*)(const QString&, TImportSink&);

struct TSource {
    const char* Name;
    TReader Read;
    // Reads entry by entry into a sink, when the source can (see ImportIntoNewDatabase).
    TStreamer Stream = nullptr;
};

// The favorites walk reads what it can; from the command line a folder that is not there is
// an error rather than an empty category.
TImportedNode ReadFavoritesDirectory(const QString& path)
{
    const QFileInfo folder(path);
    if (!folder.isDir() || !folder.isReadable())
        throw TImportError(path + QStringLiteral(": not a readable folder"));
    return ReadFavoritesFolder(path);
}

// Any file would read as a hotlist with nothing in it; a file the program's own hotlist search
// would pass over is an error rather than an empty category.
TImportedNode ReadHotlistFile(const QString& path)
{
    const QByteArray bytes = ReadImportSourceFile(path);
    if (!HasHotlistMarkers(bytes))
        throw TImportError(path + QStringLiteral(": holds no hotlist (no #URL and #FOLDER lines)"));
    return ParseHotlist(bytes, path);
}

const TSource kSources[] = {
    {"ie", ReadFavoritesDirectory},
    {"opera", ReadHotlistFile},
    {"netscape", ReadNetscapeFile, StreamNetscapeFile},
    {"chromium", [](const QString& path) { return ReadChromiumBookmarks(path, QStringLiteral("Chromium")); }},
    {"firefox", [](const QString& path) { return ReadFirefoxPlaces(path, QStringLiteral("Firefox")); }},
};

const TSource* SourceNamed(const QString& name)
{
    for (const TSource& source : kSources) {
        if (name == QLatin1StringView(source.Name))
            return &source;
    }
    return nullptr;
}

QString SourceNames()
{
    QStringList names;
    for (const TSource& source : kSources)
        names.append(QString::fromLatin1(source.Name));
    return names.join(QStringLiteral(", "));
}

int Finish(TCliCall& call, const TImportCounts& counts)
{
    TJsonWriter(call.Output().Buffer())
        .Number("categories", counts.Categories)
        .Number("bookmarks", counts.Bookmarks)
        .End();
    return call.Output().Finish() ? kCliSuccess : call.Failure(QStringLiteral("cannot write the output"));
}

// A new database holds nothing but the source, so the records go from the reader straight
// into the file as they are read: neither the source's tree nor the collection nor the
// file's whole text is ever in memory. The file appears only once the source has been read
// to its end.
int ImportIntoNewDatabase(TCliCall& call, const TSource& source, const QString& in,
                          const QString& database, const QString& key)
{
    TImportCounts counts;
    try {
        TDatabaseStreamWriter writer(database, ToSystemCodePage(key), QString(), database);
        TImportedRecords records(TMyBookmark::IDAfter(0), Now(),
                                 [&writer](const TMyBookmarkItem& record) { writer.Add(record); });
        source.Stream(in, records);
        writer.Commit();
        counts = records.Counts();
    } catch (const TImportError& error) {
        return call.Failure(error.Message() + QStringLiteral("; nothing written"));
    } catch (const std::exception& error) {
        return call.Failure(QString::fromStdString(error.what()));
    }
    return Finish(call, counts);
}

} // namespace

int RunImport(TCliCall& call)
{
    const TSource* source = SourceNamed(call.Argument(0));
    if (!source)
        return call.UsageError(QStringLiteral("unknown SOURCE \"") + call.Argument(0) + QStringLiteral("\"; one of ")
                               + SourceNames());
    const QString in = call.Argument(1);
    const QString database = QFileInfo(call.Argument(2)).absoluteFilePath();
    const QString key = DatabaseKeyOf(call);
    TDatabaseLock lock;
    if (!LockForWriting(call, database, lock))
        return kCliFailure;

    if (source->Stream && !QFileInfo::exists(database))
        return ImportIntoNewDatabase(call, *source, in, database, key);

    TImportedNode tree;
    try {
        tree = source->Read(in);
    } catch (const TImportError& error) {
        return call.Failure(error.Message() + QStringLiteral("; nothing written"));
    }
    TMyBookmark bookmarks;
    const TLoadStatus status = LoadDatabase(call, bookmarks, database);
    if (status != TLoadStatus::Loaded && status != TLoadStatus::NoFile)
        return call.Failure(LoadError(database, status) + QStringLiteral("; nothing written"));
    TImportCounts counts;
    try {
        counts = AddImportedTree(bookmarks, tree, Now());
    } catch (const TImportError& error) {
        return call.Failure(error.Message() + QStringLiteral("; nothing written"));
    }
    try {
        UpgradeOlderPassword(bookmarks);
        TUnreadableGuard nothingUnreadable;
        SaveChangedCollection(bookmarks, database, key, true, nothingUnreadable);
    } catch (const std::exception& error) {
        return call.Failure(QString::fromStdString(error.what()));
    }
    return Finish(call, counts);
}

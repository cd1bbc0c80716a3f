#include "exchange/firefox_places_query.h"

#include "exchange/import_dates.h"
#include "exchange/import_error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QUuid>

namespace {

constexpr int kBookmark = 1;
constexpr int kFolder = 2;

const char* const kEntriesQuery =
    "SELECT b.id, b.parent, b.type, b.fk, b.title, p.title, p.url, b.dateAdded, b.lastModified, "
    "p.last_visit_date, b.guid FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk "
    "ORDER BY b.parent, b.position";

// A tag is a folder below the tags root holding one bookmark per tagged page.
const char* const kTagsQuery =
    "SELECT b.fk, t.title FROM moz_bookmarks b JOIN moz_bookmarks t ON t.id = b.parent "
    "JOIN moz_bookmarks r ON r.id = t.parent WHERE r.guid = 'tags________' AND b.type = 1 "
    "ORDER BY b.fk, t.title";

// One connection under a name of its own, so that imports never share or leak one.
class TPlacesConnection {
public:
    TPlacesConnection(const QString& databasePath, const QString& shownPath)
        : m_name(QStringLiteral("linkhoard-places-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
        , m_shownPath(shownPath)
    {
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        if (!m_database.isValid())
            throw TImportError(shownPath + QStringLiteral(": Qt's SQLite driver is missing (package libqt6sql6-sqlite)"));
        m_database.setDatabaseName(databasePath);
        m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!m_database.open())
            fail(m_database.lastError());
    }

    ~TPlacesConnection()
    {
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    TPlacesConnection(const TPlacesConnection&) = delete;
    TPlacesConnection& operator=(const TPlacesConnection&) = delete;

    QSqlQuery Run(const char* statement) const
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        if (!query.exec(QString::fromLatin1(statement)))
            fail(query.lastError());
        return query;
    }

    // Steps to the next row. The end of the rows and a page that cannot be read both end the
    // stepping; the second must fail the whole read, not leave the rows so far looking complete.
    bool Next(QSqlQuery& query) const
    {
        if (query.next())
            return true;
        if (query.lastError().isValid())
            fail(query.lastError());
        return false;
    }

private:
    [[noreturn]] void fail(const QSqlError& error) const
    {
        throw TImportError(m_shownPath + QStringLiteral(": not a readable Firefox bookmark database (")
                           + error.text() + QStringLiteral(")"));
    }

    QString m_name;
    QString m_shownPath;
    QSqlDatabase m_database;
};

} // namespace

TFirefoxPlaces QueryFirefoxPlaces(const QString& databasePath, const QString& shownPath)
{
    TFirefoxPlaces places;
    places.m_shownPath = shownPath;
    const TPlacesConnection connection(databasePath, shownPath);
    {
        QSqlQuery query = connection.Run(kEntriesQuery);
        while (connection.Next(query)) {
            TFirefoxPlaces::TEntry entry;
            entry.Id = query.value(0).toLongLong();
            entry.Type = query.value(2).toInt();
            entry.Place = query.value(3).toLongLong();
            entry.Title = query.value(4).toString();
            entry.PageTitle = query.value(5).toString();
            entry.URL = query.value(6).toString();
            entry.DateAdded = query.value(7).toLongLong();
            entry.LastModified = query.value(8).toLongLong();
            entry.LastVisit = query.value(9).toLongLong();
            places.m_idOfGuid.insert(query.value(10).toString(), entry.Id);
            places.m_children[query.value(1).toLongLong()].push_back(std::move(entry));
        }
    }
    {
        QSqlQuery query = connection.Run(kTagsQuery);
        while (connection.Next(query))
            places.m_tagsOfPlace[query.value(0).toLongLong()].append(query.value(1).toString());
    }
    return places;
}

TImportedNode TFirefoxPlaces::Folder(const QString& guid) const
{
    TImportedNode folder;
    folder.IsFolder = true;
    if (const auto id = m_idOfGuid.constFind(guid); id != m_idOfGuid.constEnd())
        fill(folder, *id);
    return folder;
}

// Without recursion, and entering each folder id once: in a damaged file a folder can be its
// own ancestor (ids that read back as NULL all become 0), and the nesting can be as deep as
// the rows are many.
void TFirefoxPlaces::fill(TImportedNode& top, qint64 topId) const
{
    static const std::vector<TEntry> kNone;
    const auto childrenOf = [this](qint64 id) -> const std::vector<TEntry>& {
        const auto children = m_children.constFind(id);
        return children == m_children.constEnd() ? kNone : *children;
    };
    struct TFrame {
        TImportedNode* Folder; // the last child of the frame below: no sibling added moves it
        const std::vector<TEntry>* Entries;
        std::size_t Next;
    };
    QSet<qint64> entered{topId};
    std::vector<TFrame> open{{&top, &childrenOf(topId), 0}};
    while (!open.empty()) {
        TFrame& frame = open.back();
        if (frame.Next == frame.Entries->size()) {
            open.pop_back();
            continue;
        }
        const TEntry& entry = (*frame.Entries)[frame.Next++];
        if (entry.Type == kFolder) {
            if (entered.contains(entry.Id))
                continue;
            // The folder asked for is itself a level of the imported tree.
            if (open.size() >= std::size_t(kMaxImportDepth))
                throw TooDeeplyNested(m_shownPath);
            entered.insert(entry.Id);
            TImportedNode child;
            child.IsFolder = true;
            child.Title = entry.Title;
            child.Created = DateTimeFromUnixMicroseconds(entry.DateAdded);
            child.Modified = DateTimeFromUnixMicroseconds(entry.LastModified);
            frame.Folder->Children.push_back(std::move(child));
            open.push_back({&frame.Folder->Children.back(), &childrenOf(entry.Id), 0});
        } else if (entry.Type == kBookmark && !entry.URL.isEmpty()
                   && !entry.URL.startsWith(QLatin1StringView("place:"))) {
            frame.Folder->Children.push_back(bookmark(entry));
        }
    }
}

TImportedNode TFirefoxPlaces::bookmark(const TEntry& entry) const
{
    TImportedNode node;
    node.Title = !entry.Title.isEmpty() ? entry.Title : !entry.PageTitle.isEmpty() ? entry.PageTitle : entry.URL;
    node.URL = entry.URL;
    node.Keywords = m_tagsOfPlace.value(entry.Place).join(QStringLiteral(", "));
    node.Created = DateTimeFromUnixMicroseconds(entry.DateAdded);
    node.Modified = DateTimeFromUnixMicroseconds(entry.LastModified);
    node.Visited = DateTimeFromUnixMicroseconds(entry.LastVisit);
    return node;
}

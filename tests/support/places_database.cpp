/*
 * Builds a small bookmark database through SQLite and holds its connection open until the object
 * goes. The constructor makes the tables and root rows through Run, which records a failing
 * statement as a test failure and carries on.
 */
#include "support/places_database.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

namespace lhtest {

PlacesDatabase::PlacesDatabase(const QString& path)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName());
    m_db.setDatabaseName(path);
    EXPECT_TRUE(m_db.open()) << m_db.lastError().text().toStdString();
    Run("PRAGMA journal_mode=WAL");
    // With automatic checkpoints off, SQLite doesn't copy the log into the main file after a
    // commit.
    Run("PRAGMA wal_autocheckpoint=0");
    Run("CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, "
        "last_visit_date INTEGER)");
    Run("CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, "
        "parent INTEGER, position INTEGER, title LONGVARCHAR, dateAdded INTEGER, lastModified INTEGER, "
        "guid TEXT)");
    const char* const roots[] = {"root________", "menu________", "toolbar_____", "tags________", "unfiled_____",
                                 "mobile______"};
    // i = 0 gives id 1 with parent 0; i = 2 gives id 3, parent 1, position 2.
    for (int i = 0; i < 6; ++i)
        Run(QStringLiteral("INSERT INTO moz_bookmarks VALUES (%1, 2, NULL, %2, %3, '', 0, 0, '%4')")
                .arg(i + 1)
                .arg(i == 0 ? 0 : 1)
                .arg(i)
                .arg(QLatin1StringView(roots[i])));
}

PlacesDatabase::~PlacesDatabase()
{
    m_db.close();
    // The member must let go of the connection before removeDatabase, which warns about a
    // connection still in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(ConnectionName());
}

void PlacesDatabase::Run(const QString& statement)
{
    QSqlQuery query(m_db);
    EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
}

QString PlacesDatabase::ConnectionName()
{
    return QStringLiteral("test-places");
}

} // namespace lhtest

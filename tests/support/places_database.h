#pragma once

#include <QSqlDatabase>
#include <QString>

namespace lhtest {

// A places.sqlite in write-ahead-log mode, laid out as Firefox keeps it (the two tables the
// bookmarks live in, with the six root folders 1-6: root, menu, toolbar, tags, unfiled,
// mobile), on a connection that stays open as a running Firefox keeps one, so later changes
// stay in the log file.
class PlacesDatabase {
public:
    explicit PlacesDatabase(const QString& path);
    ~PlacesDatabase();
    PlacesDatabase(const PlacesDatabase&) = delete;
    PlacesDatabase& operator=(const PlacesDatabase&) = delete;

    void Run(const QString& statement);

    // The connection's name, the only one the test itself opens.
    static QString ConnectionName();

private:
    QSqlDatabase m_db;
};

} // namespace lhtest

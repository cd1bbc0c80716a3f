#pragma once

#include "exchange/imported_tree.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The rows of a places.sqlite that make up its bookmarks, read in one go through Qt's SQLite
// driver, and the folders built from them.
class TFirefoxPlaces {
public:
    struct TEntry {
        qint64 Id = 0;
        int Type = 0;        // 1 bookmark, 2 folder, 3 separator
        qint64 Place = 0;    // moz_places row of a bookmark
        QString Title;
        QString PageTitle;
        QString URL;
        qint64 DateAdded = 0;     // microseconds since 1970
        qint64 LastModified = 0;
        qint64 LastVisit = 0;
    };

    // The folder with that GUID and everything below it; an empty folder when there is none.
    // A folder met again below itself is left out there. Throws TImportError when the
    // folders nest deeper than kMaxImportDepth.
    TImportedNode Folder(const QString& guid) const;

private:
    friend TFirefoxPlaces QueryFirefoxPlaces(const QString& databasePath, const QString& shownPath);

    void fill(TImportedNode& top, qint64 topId) const;
    TImportedNode bookmark(const TEntry& entry) const;

    QString m_shownPath;
    QHash<QString, qint64> m_idOfGuid;
    QHash<qint64, std::vector<TEntry>> m_children;  // by parent, in the browser's order
    QHash<qint64, QStringList> m_tagsOfPlace;
};

// Opens the database read-only on a connection of its own (removed afterwards) and reads it.
// Throws TImportError naming shownPath when the driver is missing or the database cannot be
// read.
TFirefoxPlaces QueryFirefoxPlaces(const QString& databasePath, const QString& shownPath);

#pragma once

#include <QString>

#include <memory>

class TFileKey;
class TMyBookmark;

// Bookmarks that could not be saved when the program was closed unattended (termination
// signal, end of the session) go to a recovery file, "<name>.recovered.dat": beside the
// database, else in the per-user state folder. The file is a database like any other; its
// third line names the database it belongs to.

QString RecoveryPathBeside(const QString& databasePath);
QString RecoveryPathInStateFolder(const QString& databasePath);

// Writes the collection, owner-only, to the first of the two places that takes it and
// returns that path. Throws TStoreError naming both places when neither does.
QString WriteRecoveryFile(const TMyBookmark& bookmarks, const QString& databasePath, const QString& key);

// The recovery file waiting for this database: the one beside it, else the one in the
// state folder when it names this database (a sealed one is read with fileKey). Empty when
// there is none.
QString FindRecoveryFile(const QString& databasePath, const QString& key,
                         const std::shared_ptr<const TFileKey>& fileKey = nullptr);

/*
 * Runs dump, resave and stats, and holds the load message and the write lock check that other
 * commands can share. Each command loads through LoadDatabase, which may ask for a password, and
 * turns a bad status into one line and exit status 1. Stats and resave stop at a bad status,
 * whereas dump first prints what it has and then reports the failure.
 */
#include "cli/database_commands.h"

#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "cli/database_password.h"
#include "cli/json_writer.h"
#include "cli/record_json.h"
#include "store/database_lock.h"
#include "store/my_bookmark.h"
#include "store/older_password.h"
#include "store/store_error.h"

#include <QFileInfo>

namespace {

// There is no default label, so a compiler can warn when a new status has no text here. Loaded is
// not an error and gives an empty string.
QString StatusMessage(TLoadStatus status)
{
    switch (status) {
    case TLoadStatus::NoFile:
        return QStringLiteral("no such database file");
    case TLoadStatus::BadKey:
        return QStringLiteral("wrong database key, or not a database file");
    case TLoadStatus::BadMac:
        return QStringLiteral("the file is damaged (authentication failed)");
    case TLoadStatus::NotUtf8:
        return QStringLiteral("the decrypted text is not UTF-8");
    case TLoadStatus::TooShort:
        return QStringLiteral("the file is too short to be a database");
    case TLoadStatus::Unreadable:
        return QStringLiteral("the file cannot be read");
    case TLoadStatus::NeedsPassword:
        return QStringLiteral("the database is encrypted with a password");
    case TLoadStatus::BadPassword:
        return QStringLiteral("the file is damaged or the password is wrong");
    case TLoadStatus::Damaged:
        return QStringLiteral("the decrypted text is damaged (it ends at a zero byte before its end)");
    case TLoadStatus::Loaded:
        break;
    }
    return QString();
}

} // namespace

QString LoadError(const QString& path, TLoadStatus status)
{
    return path + QStringLiteral(": ") + StatusMessage(status);
}

bool LockForWriting(const TCliCall& call, const QString& path, TDatabaseLock& lock)
{
    // The lock is tried even with --force, which matters just when the file turns out to be in
    // use; any other state lets the command go on. The lock belongs to the caller, who keeps it in
    // scope until the database is saved.
    if (lock.Hold(path) != TDatabaseLockState::InUse || call.IsSet(ForceOption().names().constFirst()))
        return true;
    call.Failure(path + QStringLiteral(": a running linkhoard has this database open; close it there, or give --force"));
    return false;
}

int RunDump(TCliCall& call)
{
    const QString path = call.Argument(0);
    TMyBookmark bookmarks;
    TMyBookmark::THeaderLines header;
    const TLoadStatus status = LoadDatabase(call, bookmarks, path, &header);
    TCliOutput& output = call.Output();
    // The header goes out whatever the status, so a reader of the output sees why records are
    // absent. The record count is that of the collection in memory after the load.
    TJsonWriter(output.Buffer())
        .Text("status", QString::fromLatin1(LoadStatusName(status)))
        .Text("version", header.Version)
        .Text("path", header.AppFile)
        .Number("records", bookmarks.Count())
        .End();
    for (int i = 0; i < bookmarks.Count(); ++i) {
        AppendRecordLine(output.Buffer(), bookmarks.Items(i));
        // Called after each record, this keeps the buffer to about one piece plus one record,
        // however large the database is.
        output.Pass();
    }
    // A write failure is reported ahead of a load failure; one line is said and the exit status is
    // 1 in both cases.
    if (!output.Finish())
        return call.Failure(QStringLiteral("cannot write the output"));
    if (status != TLoadStatus::Loaded)
        return call.Failure(LoadError(path, status));
    return kCliSuccess;
}

int RunResave(TCliCall& call)
{
    const QString in = call.Argument(0);
    const QString out = call.Argument(1);
    const QString key = DatabaseKeyOf(call);
    TDatabaseLock lock;
    // OUT is locked before IN is read, so a database in use is refused before any password is
    // asked for.
    if (!LockForWriting(call, out, lock))
        return kCliFailure;
    TMyBookmark bookmarks;
    const TLoadStatus status = LoadDatabase(call, bookmarks, in);
    if (status != TLoadStatus::Loaded)
        return call.Failure(LoadError(in, status) + QStringLiteral("; nothing written"));
    // This point is reached with a complete load, so a bad IN leaves OUT untouched. OUT is saved
    // with the same key that IN was read with, and a TStoreError from either step becomes exit
    // status 1.
    try {
        UpgradeOlderPassword(bookmarks);
        bookmarks.SaveToFile(out, key, QFileInfo(out).absoluteFilePath());
    } catch (const TStoreError& error) {
        return call.Failure(error.Message());
    }
    return kCliSuccess;
}

int RunStats(TCliCall& call)
{
    const QString path = call.Argument(0);
    TMyBookmark bookmarks;
    const TLoadStatus status = LoadDatabase(call, bookmarks, path);
    if (status != TLoadStatus::Loaded)
        return call.Failure(LoadError(path, status));
    TCliOutput& output = call.Output();
    output.Write(QStringLiteral("Folders : %1, Bookmarks : %2, Marked Bookmarks : %3\n")
                     .arg(bookmarks.CategoryCount())
                     .arg(bookmarks.BookmarkCount())
                     .arg(bookmarks.MarkCount())
                     .toUtf8());
    return output.Finish() ? kCliSuccess : call.Failure(QStringLiteral("cannot write the output"));
}

/*
 * Checks the addresses of a database's bookmarks over the network and prints a JSON line for each
 * result. RunCheck validates the options first, then locks (only with --write), loads the
 * collection, turns its bookmarks into jobs and runs an event loop until the checker reports the
 * end of the run. Results arrive one by one in a handler that prints the line, applies the result
 * to the record in memory if asked to, and moves the progress on. The file is written once, after
 * the last result and only if the output could be written.
 */
#include "cli/check_command.h"

#include "cli/check_progress.h"
#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "cli/database_commands.h"
#include "cli/database_password.h"
#include "cli/json_writer.h"
#include "settings/options.h"
#include "store/database_lock.h"
#include "store/database_save.h"
#include "store/my_bookmark.h"
#include "store/older_password.h"
#include "store/unreadable_guard.h"
#include "system/status_text.h"
#include "web/link_check_record.h"
#include "web/link_checker.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace {

// CheckOptions declares the options by these names and RunCheck asks for them by the same ones, so
// a renamed option stays in step in both places.
const QString kCategory = QStringLiteral("category");
const QString kRecursive = QStringLiteral("recursive");
const QString kUpdateTitle = QStringLiteral("update-title");
const QString kUpdateProperties = QStringLiteral("update-properties");
const QString kWrite = QStringLiteral("write");
const QString kJobs = QStringLiteral("jobs");
const QString kPerHost = QStringLiteral("per-host");

// The bookmarks to check, in collection order: all of them, or those of one category (and
// with `recursive` those of the categories below it).
QList<TLinkCheckJob> JobsOf(const TMyBookmark& bookmarks, std::optional<qint32> category, bool recursive)
{
    // Stays empty when no category was given; the test below then takes bookmarks from anywhere
    // and doesn't look at the set.
    QSet<qint32> categories;
    if (category)
        categories.insert(*category);
    if (category && recursive) {
        for (const qint32 id : bookmarks.SubtreeCategoryIDs(*category))
            categories.insert(id);
    }
    QList<TLinkCheckJob> jobs;
    for (int i = 0; i < bookmarks.Count(); ++i) {
        const TMyBookmarkItem& item = bookmarks.Items(i);
        if (item.RootType != 0 && (!category || categories.contains(item.RootID)))
            jobs.append({item.ID, item.URL});
    }
    return jobs;
}

// A whole number in [1, most] given to the option, or nullopt.
std::optional<int> Bound(const TCliCall& call, const QString& option, int most)
{
    // toInt gives 0 for text that is no number, so ok is tested as well as the range. With most =
    // 64, "64" is accepted, while "65", "0" and "abc" give nullopt.
    bool ok = false;
    const int value = call.Value(option).toInt(&ok);
    return ok && value >= 1 && value <= most ? std::optional<int>(value) : std::nullopt;
}

// sizeAgo is passed in by the caller because the result itself knows only the size found now.
void AppendResultLine(QByteArray& out, const TLinkCheckResult& result, qint32 sizeAgo)
{
    TJsonWriter(out)
        .Number("id", result.BookmarkID)
        .Text("url", result.Address)
        .Number("status", result.StatusCode)
        .Text("statusText", StatusText(result.StatusCode))
        .Number("size", result.PageSize)
        .Number("sizeAgo", sizeAgo)
        .Text("title", result.Title)
        .Text("keywords", result.Keywords)
        .Text("description", result.Description)
        .Text("error", result.Error)
        .End();
}

} // namespace

QList<QCommandLineOption> CheckOptions()
{
    return {
        KeyOption(),
        PasswordFileOption(),
        {kCategory, QStringLiteral("Checks only the bookmarks of this category."), QStringLiteral("ID")},
        {kRecursive, QStringLiteral("With --category: also the bookmarks of the categories below it.")},
        {kUpdateTitle, QStringLiteral("With --write: a page's title replaces the bookmark's title.")},
        {kUpdateProperties,
         QStringLiteral("With --write: a page's keywords and description replace the bookmark's keywords and note.")},
        {kWrite, QStringLiteral("Stores status and sizes (and what --update-* allow) into DB; a .bak keeps the old file.")},
        ForceOption(),
        {kJobs, QStringLiteral("Requests at once (default: the CheckRequests setting, 64)."), QStringLiteral("N")},
        {kPerHost, QStringLiteral("Requests at once to one host (default: CheckRequestsPerHost, 6)."),
         QStringLiteral("N")},
    };
}

int RunCheck(TCliCall& call)
{
    const QString database = QFileInfo(call.Argument(0)).absoluteFilePath();
    const bool write = call.IsSet(kWrite);
    // Stays unset without --category, which JobsOf takes as the whole collection; an ID of 0 is
    // thus a different thing from no ID.
    std::optional<qint32> category;
    if (call.IsSet(kCategory)) {
        bool ok = false;
        category = call.Value(kCategory).toInt(&ok);
        if (!ok)
            return call.UsageError(QStringLiteral("--category takes a category ID"));
    } else if (call.IsSet(kRecursive)) {
        return call.UsageError(QStringLiteral("--recursive needs --category"));
    }
    if (call.IsSet(ForceOption().names().constFirst()) && !write)
        return call.UsageError(QStringLiteral("--force goes with --write"));
    InitOptions();
    LoadOptions();
    // The settings supply the starting values, so they must be loaded before this; --jobs and
    // --per-host then replace them one by one.
    TLinkCheckLimits limits = LinkCheckLimitsFromOptions(Options());
    // Each entry pairs an option with its highest value and the limit it sets. The limit is held
    // by pointer, so the assignment at the end of the loop reaches limits itself.
    for (const auto& [option, most, limit] : {std::tuple{kJobs, 1024, &limits.Requests}, std::tuple{kPerHost, 64, &limits.PerHost}}) {
        if (!call.IsSet(option))
            continue;
        const std::optional<int> value = Bound(call, option, most);
        if (!value)
            return call.UsageError(QStringLiteral("--%1 takes a number from 1 to %2").arg(option).arg(most));
        *limit = *value;
    }

    // Taken before the load and kept in scope until RunCheck returns, so that reading, checking
    // and saving all happen under one lock. Without --write the database is only read and no lock
    // is asked for.
    TDatabaseLock lock;
    if (write && !LockForWriting(call, database, lock))
        return kCliFailure;
    const QString key = DatabaseKeyOf(call);
    TMyBookmark bookmarks;
    const TLoadStatus status = LoadDatabase(call, bookmarks, database);
    if (status != TLoadStatus::Loaded)
        return call.Failure(LoadError(database, status));
    // This can only be tested once the collection is loaded; the earlier check saw no more than
    // that the ID was a number.
    if (category && bookmarks.CategoryExists(*category) == -1)
        return call.Failure(QStringLiteral("no category with the ID %1").arg(*category));
    const QList<TLinkCheckJob> jobs = JobsOf(bookmarks, category, call.IsSet(kRecursive));

    TCliOutput& output = call.Output();
    const bool onTerminal = output.MessagesOnTerminal();
    TCheckProgress progress(output, static_cast<int>(jobs.size()));
    const TLinkCheckUpdates updates{call.IsSet(kUpdateTitle), call.IsSet(kUpdateProperties)};
    TLinkChecker checker;
    checker.SetProxy(ProxySettingsFromOptions(Options()));
    checker.SetLimits(limits);
    // The handler captures local variables by reference. They are declared before the checker and
    // so outlive it; keep that order when adding one that the handler uses.
    QObject::connect(&checker, &TLinkChecker::Checked, [&](const TLinkCheckResult& result) {
        // A result carries only the bookmark's ID. If no record has it, the line is still printed,
        // with 0 for sizeAgo, and nothing is stored.
        const int index = bookmarks.IndexOfID(result.BookmarkID);
        TMyBookmarkItem* record = index >= 0 ? &bookmarks.Items(index) : nullptr;
        // Must come before ApplyLinkCheckResult, which stores the new sizes into the record: the
        // line is to show the size from before this check.
        AppendResultLine(output.Buffer(), result, record ? record->Size : 0);
        if (record && write)
            ApplyLinkCheckResult(*record, result, updates);
        // Lines go out as they come on a terminal, in large pieces into a pipe or file.
        if (onTerminal)
            output.Finish();
        else
            output.Pass();
        progress.Add(result.StatusCode);
    });
    QEventLoop loop;
    // Connected before the jobs are handed over, so that the end of the run can't be missed by the
    // loop.
    QObject::connect(&checker, &TLinkChecker::RunFinished, &loop, &QEventLoop::quit);
    checker.Enqueue(jobs);
    // With no jobs the loop is not entered, so the command doesn't wait for a run that has nothing
    // to do.
    if (!jobs.isEmpty())
        loop.exec();
    progress.Finish();

    // A failed output ends the command before the save, so even with --write the database file
    // keeps its old contents.
    if (!output.Finish())
        return call.Failure(QStringLiteral("cannot write the output"));
    if (!write || jobs.isEmpty())
        return kCliSuccess;
    // The results are so far only in memory. An exception from here on becomes a one-line failure
    // instead of leaving RunCheck.
    try {
        UpgradeOlderPassword(bookmarks);
        bookmarks.Changed = true;
        TUnreadableGuard nothingUnreadable;
        SaveChangedCollection(bookmarks, database, key, true, nothingUnreadable);
    } catch (const std::exception& error) {
        return call.Failure(QString::fromStdString(error.what()));
    }
    return kCliSuccess;
}

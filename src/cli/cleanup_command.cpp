/*
 * Lists what could be tidied in a database and, with --apply, carries out one kind of tidying.
 * RunCleanup loads the collection, computes the findings and prints them all before it changes
 * anything, so the lines describe the database as it was loaded. The chosen kind is then folded or
 * deleted in memory, the collection is saved if that changed it, and a last "applied" line gives
 * the totals. The lock is taken before the load, and only with --apply.
 */
#include "cli/cleanup_command.h"

#include "cleanup/category_fold.h"
#include "cleanup/duplicate_finder.h"
#include "cleanup/duplicate_fold.h"
#include "cleanup/record_findings.h"
#include "cli/cleanup_finding_lines.h"
#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "cli/database_commands.h"
#include "cli/database_password.h"
#include "cli/json_writer.h"
#include "store/database_lock.h"
#include "store/database_save.h"
#include "store/my_bookmark.h"
#include "store/older_password.h"
#include "store/unreadable_guard.h"

#include <QFileInfo>

namespace {

const QString kApply = QStringLiteral("apply");
const QString kDuplicates = QStringLiteral("duplicates");
const QString kSimilar = QStringLiteral("similar");
const QString kEmpty = QStringLiteral("empty");
const QString kCategories = QStringLiteral("categories");

// What an --apply run did, for the summary line and for deciding whether to save. Deleted holds
// record IDs; whether those records are already gone depends on the function: FoldCategories has
// removed them, FoldGroups leaves that to its caller.
struct TApplied {
    int Groups = 0;
    QList<qint32> Deleted;
};

// Round after round, as folding two categories can bring their sub-categories together;
// each round deletes at least one category, so this ends.
TApplied FoldCategories(TMyBookmark& bookmarks)
{
    TApplied applied;
    // One time for all rounds, so the records folded in a run get the same stamp.
    const TDateTime now = Now();
    // The groups are searched for anew after each round, since the old ones name categories that
    // have been deleted.
    for (QList<TDuplicateGroup> groups = FindDuplicateCategories(bookmarks); !groups.isEmpty();
         groups = FindDuplicateCategories(bookmarks)) {
        const QList<qint32> emptied = FoldCategoryGroups(bookmarks, groups, now);
        // Has to happen within the round: the emptied categories would otherwise be found as
        // duplicates again and the loop would not end.
        DeleteRecords(bookmarks, emptied);
        applied.Groups += int(groups.size());
        applied.Deleted += emptied;
    }
    return applied;
}

// Merges each group into its kept record but deletes nothing. A group of 4, 9 and 12 with 4 kept
// adds 9 and 12 to Deleted and one to Groups.
TApplied FoldGroups(TMyBookmark& bookmarks, const QList<TDuplicateGroup>& groups)
{
    TApplied applied;
    const TDateTime now = Now();
    for (const TDuplicateGroup& group : groups) {
        applied.Deleted += FoldDuplicates(bookmarks, group.KeptID, group.IDs, now);
        ++applied.Groups;
    }
    return applied;
}

} // namespace

QList<QCommandLineOption> CleanupOptions()
{
    return {
        KeyOption(),
        PasswordFileOption(),
        {kApply,
         QStringLiteral("Fixes one kind of finding and saves DB (a .bak keeps the old file): duplicates (folds each "
                        "group of equal addresses into the copy kept), similar (the same for similar addresses, exact groups included), "
                        "categories (moves the contents of categories of one name under one parent into the first and "
                        "deletes the others), empty (deletes the empty categories)."),
         QStringLiteral("KIND")},
        ForceOption(),
    };
}

int RunCleanup(TCliCall& call)
{
    const QString database = QFileInfo(call.Argument(0)).absoluteFilePath();
    const bool apply = call.IsSet(kApply);
    const QString kind = call.Value(kApply);
    // Tested before the lock and the load, so a mistyped kind costs nothing and leaves the
    // database alone.
    if (apply && kind != kDuplicates && kind != kSimilar && kind != kCategories && kind != kEmpty)
        return call.UsageError(QStringLiteral("--apply takes duplicates, similar, categories or empty"));
    if (call.IsSet(ForceOption().names().constFirst()) && !apply)
        return call.UsageError(QStringLiteral("--force goes with --apply"));

    TDatabaseLock lock;
    if (apply && !LockForWriting(call, database, lock))
        return kCliFailure;
    const QString key = DatabaseKeyOf(call);
    TMyBookmark bookmarks;
    const TLoadStatus status = LoadDatabase(call, bookmarks, database);
    if (status != TLoadStatus::Loaded)
        return call.Failure(LoadError(database, status));

    // Kept in variables because --apply works on these same findings further down; what is changed
    // is thus what was printed.
    const TDuplicateBookmarks duplicates = FindDuplicateBookmarks(bookmarks);
    const QList<qint32> empty = FindEmptyCategories(bookmarks);
    TCliOutput& output = call.Output();
    TFindingLines lines(output, bookmarks);
    lines.Duplicates("exact", duplicates.Exact);
    lines.Duplicates("similar", duplicates.Similar);
    lines.DuplicateCategories(FindDuplicateCategories(bookmarks));
    lines.Moved(FindMovedBookmarks(bookmarks));
    lines.Dead(FindDeadBookmarks(bookmarks));
    lines.Nameless(FindNamelessBookmarks(bookmarks));
    lines.EmptyCategories(empty);
    if (!apply)
        return output.Finish() ? kCliSuccess : call.Failure(QStringLiteral("cannot write the output"));

    TApplied applied;
    // Deleting empty categories folds nothing, so Groups stays 0 and the summary reports only the
    // deletions.
    if (kind == kEmpty) {
        applied.Deleted = empty;
        DeleteRecords(bookmarks, applied.Deleted);
    } else if (kind == kCategories) {
        applied = FoldCategories(bookmarks);
    } else {
        applied = FoldGroups(bookmarks, kind == kDuplicates ? duplicates.Exact : SimilarOrExactGroups(duplicates));
        // Once for all groups and after the last fold, because deleting rebuilds the collection
        // and ends every reference to a record.
        DeleteRecords(bookmarks, applied.Deleted);
    }
    // When nothing was found to fix, the file isn't written again; the summary line still follows,
    // with zeros.
    if (!applied.Deleted.isEmpty() || applied.Groups > 0) {
        try {
            UpgradeOlderPassword(bookmarks);
            bookmarks.Changed = true;
            TUnreadableGuard nothingUnreadable;
            SaveChangedCollection(bookmarks, database, key, true, nothingUnreadable);
        } catch (const std::exception& error) {
            // Sends out the finding lines still in the buffer before the failure is reported.
            output.Finish();
            return call.Failure(QString::fromStdString(error.what()));
        }
    }
    // Reached only after a successful save or when none was needed, so a script can take this line
    // as the sign that the change is stored.
    TJsonWriter(output.Buffer()).Text("applied", kind).Number("groups", applied.Groups)
        .Number("deleted", applied.Deleted.size()).End();
    return output.Finish() ? kCliSuccess : call.Failure(QStringLiteral("cannot write the output"));
}

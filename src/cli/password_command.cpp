/*
 * Sets, changes or removes the password of a database file. RunPassword checks the action and the
 * key derivation limits, then locks and loads the database, and only then compares the action with
 * the password the database has. The new key is put into the loaded collection, and one save at
 * the end writes it out under the same lock. The refusals along the way all return before that
 * save.
 */
#include "cli/password_command.h"

#include "cli/cli_command.h"
#include "cli/database_commands.h"
#include "cli/database_password.h"
#include "store/database_lock.h"
#include "store/database_save.h"
#include "store/my_bookmark.h"
#include "store/older_password.h"
#include "store/unreadable_guard.h"

#include <QFileInfo>

#include <cstdlib>

namespace {

// The names are shared by the option list and the lookups in NewPassword and LimitsOf, so a
// renamed option stays in step.
const QString kNewPasswordFile = QStringLiteral("new-password-file");
const QString kMemory = QStringLiteral("argon2-memory");
const QString kPasses = QStringLiteral("argon2-passes");

// The new password: --new-password-file, else LINKHOARD_NEW_PASSWORD, else asked twice.
std::optional<TPassword> NewPassword(const TCliCall& call, QString& problem)
{
    if (call.IsSet(kNewPasswordFile))
        return PasswordInFile(call.Value(kNewPasswordFile));
    // A variable that is set but empty still counts as the answer and no prompt follows;
    // RunPassword checks for an empty password.
    if (const char* variable = std::getenv("LINKHOARD_NEW_PASSWORD")) {
        QString text = QString::fromUtf8(variable);
        return TPassword::FromEntry(text);
    }
    auto first = AskOnTerminal(QStringLiteral("New password: "));
    if (!first) {
        problem = QStringLiteral("no new password: give --new-password-file, LINKHOARD_NEW_PASSWORD or a terminal");
        return std::nullopt;
    }
    const auto second = AskOnTerminal(QStringLiteral("Repeat the new password: "));
    // A second prompt that gives nothing is treated like a mismatch, so an unconfirmed password is
    // not used.
    if (!second || !(*first == *second)) {
        problem = QStringLiteral("the passwords do not match");
        return std::nullopt;
    }
    return first;
}

std::optional<TKdfLimits> LimitsOf(const TCliCall& call)
{
    TKdfLimits limits = TKdfLimits::Default();
    bool ok = true;
    // The option is in MiB and the limit in bytes: 64 becomes 64 << 20 = 67108864.
    if (call.IsSet(kMemory))
        limits.Memory = call.Value(kMemory).toULongLong(&ok) << 20;
    // The passes are read only while ok holds; otherwise a good number here would set ok to true
    // again and hide a bad memory value.
    if (ok && call.IsSet(kPasses))
        limits.Passes = call.Value(kPasses).toUInt(&ok);
    if (!ok || !limits.IsAcceptable())
        return std::nullopt;
    return limits;
}

// A password can be held in two forms, as a FileKey or as text in the collection. Text of nothing
// but white space counts as no password.
bool HasPassword(const TMyBookmark& bookmarks)
{
    return bookmarks.FileKey || !bookmarks.CollectionPassword.trimmed().isEmpty();
}

// The older form kept the password inside: it is checked before the file changes.
bool OlderPasswordGiven(const TCliCall& call, const TMyBookmark& bookmarks, const QString& path)
{
    if (bookmarks.FileKey || bookmarks.CollectionPassword.trimmed().isEmpty())
        return true;
    // Having no password to compare gives the same result as a wrong one.
    const auto given = GivenPassword(call, path);
    return given && SamePasswordText(QString::fromUtf8(given->Data(), given->Size()), bookmarks.CollectionPassword);
}

} // namespace

QList<QCommandLineOption> PasswordCommandOptions()
{
    return {
        KeyOption(),
        PasswordFileOption(),
        {kNewPasswordFile,
         QStringLiteral("The new password is the first line of FILE (else the variable LINKHOARD_NEW_PASSWORD, "
                        "else it is asked twice on the terminal)."),
         QStringLiteral("FILE")},
        {kMemory, QStringLiteral("Memory of the key derivation in MiB (default 64)."), QStringLiteral("MIB")},
        {kPasses, QStringLiteral("Passes of the key derivation (default 10)."), QStringLiteral("N")},
        ForceOption(),
    };
}

int RunPassword(TCliCall& call)
{
    const QString action = call.Argument(0);
    if (action != QLatin1String("set") && action != QLatin1String("change") && action != QLatin1String("remove"))
        return call.UsageError(QStringLiteral("unknown action \"") + action + QStringLiteral("\"; one of set, change, remove"));
    // The limits are checked for remove as well, although only a new key uses them, so a bad
    // number is a usage error before the database is locked.
    const auto limits = LimitsOf(call);
    if (!limits)
        return call.UsageError(QStringLiteral("--argon2-memory takes 1 to 4096 (MiB), --argon2-passes 1 to 64"));
    const QString path = QFileInfo(call.Argument(1)).absoluteFilePath();
    // Declared at function level, the lock object lives from before the load until after the save.
    TDatabaseLock lock;
    if (!LockForWriting(call, path, lock))
        return kCliFailure;
    TMyBookmark bookmarks;
    const TLoadStatus status = LoadDatabase(call, bookmarks, path);
    // Unlike import, which accepts NoFile and starts a new database, this command needs one that
    // loads.
    if (status != TLoadStatus::Loaded)
        return call.Failure(LoadError(path, status) + QStringLiteral("; nothing written"));

    if (action == QLatin1String("set") && HasPassword(bookmarks))
        return call.Failure(path + QStringLiteral(": the database has a password already; use password change"));
    // Both change and remove need a password to act on; set is the one action for a database
    // without one.
    if (action != QLatin1String("set") && !HasPassword(bookmarks))
        return call.Failure(path + QStringLiteral(": the database has no password; use password set"));
    if (!OlderPasswordGiven(call, bookmarks, path))
        return call.Failure(path + QStringLiteral(": the password is wrong; nothing written"));

    if (action == QLatin1String("remove")) {
        bookmarks.FileKey.reset();
    } else {
        QString problem;
        const auto password = NewPassword(call, problem);
        if (!password)
            return call.Failure(problem);
        if (password->IsEmpty())
            return call.Failure(QStringLiteral("the new password is empty"));
        // The key is made from the new password with the limits read at the start, replacing
        // whatever FileKey held.
        bookmarks.FileKey = TFileKey::Create(*password, *limits);
    }
    // This runs for all three actions, so the older text does not stay beside a new key or outlive
    // a removal.
    WipeText(bookmarks.CollectionPassword);
    bookmarks.Changed = true;
    TUnreadableGuard nothingUnreadable;
    SaveChangedCollection(bookmarks, path, DatabaseKeyOf(call), true, nothingUnreadable);
    return kCliSuccess;
}

#include "store/database_choice.h"

#include "store/database_switch.h"

#include <QFileInfo>

#include <exception>

namespace {

using TOutcome = TDatabaseChoice::TOutcome;

// Makes a usable database at path: the existing file, or a new empty one written there.
// Empty text on success, else why not.
QString makeUsable(const QString& path, const QString& key, bool& made)
{
    made = false;
    const QFileInfo info(path);
    const bool existed = info.isFile();
    if (existed && info.size() > 0)
        return {};
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a file");
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("its folder does not exist");
    if (!folder.isWritable())
        return QStringLiteral("its folder is not writable");
    try {
        WriteEmptyDatabase(path, key);
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    made = !existed; // a 0-byte leftover counts as the existing file
    return {};
}

} // namespace

TDatabaseChoice ChooseDatabaseFile(const QString& named, const QString& defaultPath, const QString& key)
{
    bool made = false;
    QString reason = QStringLiteral("no database file is named");
    if (!named.trimmed().isEmpty()) {
        reason = makeUsable(named, key, made);
        if (reason.isEmpty())
            return {named, made ? TOutcome::MadeNamed : TOutcome::Existing, {}};
    }
    const QString why = makeUsable(defaultPath, key, made);
    if (!why.isEmpty())
        return {defaultPath, TOutcome::NoneWritten, why};
    return {defaultPath, TOutcome::FellBack, reason};
}

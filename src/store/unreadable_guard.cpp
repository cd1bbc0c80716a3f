/*
 * Remembers one path whose file could not be read and copies that file aside before it is written
 * over. MarkUnreadable arms the guard, and KeepBeforeWrite disarms it once the copy exists or the
 * file is gone.
 */
#include "store/unreadable_guard.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

QString canonical(const QString& path)
{
    // Unlike Qt's canonicalFilePath, this also gives a path for a file that no longer exists, so a
    // marked file that was moved away still compares equal.
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

void TUnreadableGuard::MarkUnreadable(const QString& path)
{
    m_path = canonical(path);
}

void TUnreadableGuard::Clear()
{
    m_path.clear();
}

QString TUnreadableGuard::KeepBeforeWrite(const QString& path)
{
    if (!IsArmed() || canonical(path) != m_path)
        return {};
    if (!QFile::exists(m_path)) {
        // Nothing left to keep (moved away by the user).
        Clear();
        return {};
    }
    const QString keep = FreeKeepName(m_path);
    // The throw comes before Clear, so the guard stays armed and the next attempt to write tries
    // the copy again.
    if (!QFile::copy(m_path, keep))
        throw std::runtime_error(
            QStringLiteral("Cannot keep the unreadable file %1 as %2").arg(m_path, keep).toStdString());
    Clear();
    return keep;
}

QString TUnreadableGuard::FreeKeepName(const QString& path)
{
    const QString base = path + QStringLiteral(".unreadable");
    QString name = base;
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('.') + QString::number(n);
    return name;
}

/*
 * Builds the file name of a site's icon from its host and writes the icon's bytes under that name,
 * throwing when the folder or the file cannot be written.
 */
#include "web/icon_download.h"

#include "system/url_helpers.h"

#include <QDir>
#include <QSaveFile>

#include <stdexcept>

QString IconFileName(const QString& iconUrl, const QString& pageUrl)
{
    QString host = HostFileName(iconUrl);
    if (host.isEmpty())
        host = HostFileName(pageUrl);
    return host.isEmpty() ? QString() : host + QStringLiteral(".ico");
}

QString SaveIconFile(const QString& folder, const QString& fileName, const QByteArray& bytes)
{
    const QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        throw std::runtime_error("Cannot create the icon folder " + folder.toStdString());
    const QString path = dir.filePath(fileName);
    // QSaveFile writes to a temporary file and puts it in place at commit, so an icon already at
    // this path survives a failed write.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("Cannot write the icon file " + path.toStdString() + ": "
                                 + file.errorString().toStdString());
    return path;
}

#include "platform/owner_only_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

void SaveOwnerOnlyFile(const QString& path, const QByteArray& data)
{
    const auto fail = [&](const QString& why) {
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, why).toStdString());
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("the folder cannot be made"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    // Set on the temporary file, so the content is never readable by others, not even
    // for a moment.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(data) != data.size())
        fail(file.errorString());
    if (!file.commit())
        fail(file.errorString());
}

#include "exchange/import_source_file.h"

#include "exchange/import_error.h"

#include <QFile>
#include <QFileInfo>

QByteArray ReadImportSourceFile(const QString& path)
{
    if (QFileInfo(path).isDir())
        throw TImportError(path + QStringLiteral(": is a folder, not a file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TImportError(path + QStringLiteral(": ") + file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TImportError(path + QStringLiteral(": ") + file.errorString());
    return bytes;
}

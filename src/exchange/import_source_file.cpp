/*
 * Loads a whole file into memory and turns refusals and read failures into TImportError. An empty
 * file is no error here and gives an empty array.
 */
#include "exchange/import_source_file.h"

#include "exchange/import_error.h"
#include "settings/my_strings.h"

#include <QFile>
#include <QFileInfo>

QByteArray ReadImportSourceFile(const QString& path)
{
    if (path.trimmed().isEmpty())
        throw TImportError(StringsText("No file is chosen"));
    if (QFileInfo(path).isDir())
        throw TImportError(FormatText(StringsText("%s: is a folder, not a file"), path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TImportError(path + QStringLiteral(": ") + file.errorString());
    // A pipe or device tells no size: read one byte past the limit to see it exceeded.
    QByteArray bytes = file.read(kMaxImportFileBytes + 1);
    // A failed read may still have returned some bytes; without this check a partial file would
    // pass for a complete one.
    if (file.error() != QFileDevice::NoError)
        throw TImportError(path + QStringLiteral(": ") + file.errorString());
    if (bytes.size() > kMaxImportFileBytes)
        throw TImportError(path + QStringLiteral(": larger than 1 GiB, too large for a bookmark file"));
    return bytes;
}

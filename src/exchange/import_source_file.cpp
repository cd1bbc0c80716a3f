#include "exchange/import_source_file.h"

#include "exchange/import_error.h"
#include "settings/my_strings.h"

#include <QFile>
#include <QFileInfo>

QByteArray ReadImportSourceFile(const QString& path)
{
    if (QFileInfo(path).isDir())
        throw TImportError(FormatText(StringsText("%s: is a folder, not a file"), path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TImportError(path + QStringLiteral(": ") + file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TImportError(path + QStringLiteral(": ") + file.errorString());
    return bytes;
}

TImportSourceBytes::TImportSourceBytes(const QString& path)
    : m_file(path)
{
    const QFileInfo info(path);
    if (info.isFile() && info.size() > 0 && m_file.open(QIODevice::ReadOnly)) {
        if (const uchar* mapped = m_file.map(0, m_file.size())) {
            m_bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(m_file.size()));
            return;
        }
    }
    m_file.close();
    m_bytes = ReadImportSourceFile(path);
}

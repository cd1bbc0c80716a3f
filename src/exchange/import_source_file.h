#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The whole content of a bookmark file. Throws TImportError naming the file and the reason
// when it cannot be read.
QByteArray ReadImportSourceFile(const QString& path);

// The same bytes without a copy: the file is mapped where the system allows (a regular
// file), else read. The bytes live as long as this object. Throws as ReadImportSourceFile.
class TImportSourceBytes {
public:
    explicit TImportSourceBytes(const QString& path);
    TImportSourceBytes(const TImportSourceBytes&) = delete;
    TImportSourceBytes& operator=(const TImportSourceBytes&) = delete;

    const QByteArray& Bytes() const { return m_bytes; }

private:
    QFile m_file;
    QByteArray m_bytes; // after m_file: gone before the mapping is
};

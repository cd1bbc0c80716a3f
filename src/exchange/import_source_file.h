#pragma once

#include <QByteArray>
#include <QString>

// The whole content of a bookmark file. Throws TImportError naming the file and the reason
// when it cannot be read.
QByteArray ReadImportSourceFile(const QString& path);

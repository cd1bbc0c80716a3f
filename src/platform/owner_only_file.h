#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole file atomically (QSaveFile) and owner-only (0600), making the folder
// when missing. Throws std::runtime_error naming the file when anything fails; the old
// file is then left as it was.
void SaveOwnerOnlyFile(const QString& path, const QByteArray& data);

#pragma once

#include <QIcon>
#include <QString>

// The desktop's icon for a file or folder (by its type when the file is missing); a null
// icon for a blank path.
QIcon FileIcon(const QString& path);

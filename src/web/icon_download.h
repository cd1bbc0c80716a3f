#pragma once

#include <QByteArray>
#include <QString>

// Site icons are kept one per host in the icon folder: "<host>.ico", the host without the
// characters a file name cannot hold. The bookmark list finds them by the same name.

// The icon file name for an icon address; the page's host when the icon address has none.
// Empty when neither has a host.
QString IconFileName(const QString& iconUrl, const QString& pageUrl);

// Writes the icon into the folder (made when missing) in one atomic step, so a failed
// download never leaves a truncated file. Returns the path. Throws std::runtime_error.
QString SaveIconFile(const QString& folder, const QString& fileName, const QByteArray& bytes);

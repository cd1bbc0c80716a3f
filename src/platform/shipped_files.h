#pragma once

#include <QString>
#include <QStringList>

// Shipped files (languages, export templates) put into the user's folders on a first start.

// File names (without folder) in a folder that match one of the patterns (without regard
// to case), sorted without regard to case.
QStringList MatchingFileNames(const QString& folder, const QStringList& patterns);

// Copies each shipped file matching the patterns that the target folder lacks into it;
// files already there, edited or not, are left alone. The folder is created when missing.
// Returns the names copied; a file that cannot be copied is skipped.
QStringList InstallMissingFiles(const QString& shippedFolder, const QString& targetFolder,
                                const QStringList& patterns);

#pragma once

#include "system/tdatetime.h"

#include <QString>
#include <QStringList>

// What the program shows about a local file (bookmarks of local files, icon files, the
// database file). The icon lives apart, in FileIcon (system/ui/file_icon.h), because it
// needs the GUI library.
struct TFileInfo {
    int IconIndex = -1;  // there is no system image list here
    QString DisplayName;
    QString TypeName;
    qint64 Size = 0;
    QString SizeText;
    TDateTime Modified = 0;
    bool Archive = false;
    bool ReadOnly = false;
    bool SysFile = false;
    bool Hidden = false;
    bool VolumeID = false;
    bool Directory = false;
};

// What is known of the file at `path`; an empty record for a blank path. Names and type
// need an existing entry. Only plain, visible files are looked up for size, time and
// flags: for a folder, a hidden or a missing file they stay 0 and `Modified` is the
// current time.
TFileInfo GetFileInfo(const QString& path);

// "1023 bytes", "1.5 Kb", "1 Mb", "2.25 Gb": at most two decimals, the locale's decimal
// separator.
QString FormatFileSize(qint64 bytes);

// The names (without folder) of the entries of `folder` matching the wildcard `pattern`
// (letter case ignored) that are not folders, in the order the file system lists them.
QStringList ListFileNames(const QString& folder, const QString& pattern);

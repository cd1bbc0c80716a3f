#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

// Only this much of a candidate file is read for the hotlist markers, so a search through a
// large data folder stays quick.
inline constexpr qint64 kHotlistMarkerScanBytes = 1024 * 1024;

// The hotlist files below `root`: every "*.adr" file (any case, hidden ones too) of the
// folder and, recursively, of its sub-folders whose names do not begin with ".", a folder's
// own files before its sub-folders, whose text holds both "#URL" and "#FOLDER". Links to
// folders are not followed. Setting `stop` ends the search early with what was found.
QStringList FindHotlists(const QString& root, const std::atomic<bool>* stop = nullptr);

// Whether the start of a file's bytes marks it as a hotlist.
bool HasHotlistMarkers(const QByteArray& start);

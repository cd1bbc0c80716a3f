#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

// Addresses carried by something dropped on the main window: shortcut, text and web-page
// files (also the files of a dropped folder), and links or text dragged from a browser.

// One line of the drop window: the address and where it came from (a file's path, or the
// title a browser gave the dragged link).
struct TDroppedLink {
    QString Url;
    QString Source;
};

// Each dropped file is read up to this size; addresses further on are not looked for.
inline constexpr qint64 kMaxDroppedFileBytes = 4 * 1024 * 1024;

enum class TDroppedFileKind { Ignored, Shortcut, Text };

// By the extension, without regard to case, over its first characters: ".url..." is a
// shortcut; ".txt...", ".htm...", ".shtm...", ".php...", ".cgi...", ".xml..." are text.
TDroppedFileKind DroppedFileKind(const QString& path);

// The address of an internet shortcut: the value after "URL=" of the first such line after
// the "[InternetShortcut]" line (both without regard to case); empty when there is none.
QString ShortcutUrl(const QByteArray& fileText);

// The offerable addresses in one file, in file order; none from what is not a regular file
// (a FIFO, a device). Throws EFileReadError when the file cannot be read.
QStringList LinksInDroppedFile(const QString& path);

// The files dropped paths stand for, in order: a file itself, a folder its files (sub-
// folders walked, sorted by name; hidden entries and linked folders left out).
QStringList ExpandDroppedPaths(const QStringList& paths);

// Whether a drag carries anything a drop could take addresses from (files, links, text).
bool DragMayCarryLinks(const QMimeData& data);

// Every offerable address of a drop, in order: from local files and folders, from links
// ("text/uri-list", "text/x-moz-url") and, when neither came, from the plain text.
// Throws EFileReadError when a dropped file cannot be read: then nothing is offered.
QList<TDroppedLink> LinksInDrop(const QMimeData& data);

#pragma once

#include "exchange/imported_tree.h"

#include <QByteArray>
#include <QString>

// A hotlist file as one tree: the top folder "Opera HotList", then its folders and links in
// file order, each titled "undefined" with Browser "0" until its NAME says otherwise; URL
// gives the address and DESCRIPTION the note. Throws TImportError, naming the file and the
// reason, when the file cannot be read or holds no lines.
TImportedNode ReadHotlist(const QString& path);

// The same for a hotlist's bytes: a byte-order mark picks UTF-8 or UTF-16, otherwise valid
// UTF-8 is UTF-8 and anything else the system code page. Folders nested deeper than
// kMaxImportDepth throw TImportError naming `name`.
TImportedNode ParseHotlist(const QByteArray& bytes, const QString& name = QStringLiteral("hotlist"));
QString DecodeHotlistText(const QByteArray& bytes);

#pragma once

#include "exchange/imported_tree.h"

class TImportSink;

#include <QByteArray>
#include <QString>

// Netscape bookmark files, the HTML every browser exports: <DT><H3> folders with their <DL>
// lists, <DT><A HREF> links, <DD> descriptions. Read in one pass over the bytes, lenient as
// browsers are: tags in any case, <DT> and <p> left open or missing, top-level folders
// outside any <DL>. Dates (ADD_DATE, LAST_VISIT, LAST_MODIFIED) are seconds since 1970;
// TAGS become keywords. Firefox's "place:" queries are no bookmarks and are left out.

// The folders and links of the file's text (any encoding a page may have); the top node's
// title is left empty. Throws TImportError (with `name` for the file) when the text is
// neither marked as a bookmark file nor holds a folder or a link.
TImportedNode ReadNetscapeBookmarks(const QByteArray& bytes, const QString& name);

// The file at path, under a top folder named after the file without its extension.
// Throws TImportError when it cannot be read or is not a bookmark file.
TImportedNode ReadNetscapeFile(const QString& path);

// The same, streamed: the top folder opens, the file's folders and links follow as they are
// read, the top closes. Nothing is held but the file's bytes and the entry being read.
// Throws TImportError as ReadNetscapeFile, possibly after some entries went to the sink.
void StreamNetscapeFile(const QString& path, TImportSink& sink);

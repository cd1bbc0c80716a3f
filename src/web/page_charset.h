#pragma once

#include <QByteArray>

// Where a page names its character set: the Content-Type header and the <meta> tags near
// its top. Labels come back as written (trimmed); which encoding a label means is up to
// the decoder.

// The charset parameter of a Content-Type value ("text/html; charset=KOI8-R" -> "KOI8-R");
// empty when it has none.
QByteArray CharsetOfContentType(const QByteArray& contentType);

// The charset that a <meta charset> or <meta http-equiv="Content-Type" content="...">
// declares within the first kMetaPrescanBytes bytes, as a browser's pre-scan finds it
// (comments skipped, attributes in any order and quoting); empty when none does.
QByteArray CharsetOfMetaTags(const QByteArray& page);

inline constexpr qsizetype kMetaPrescanBytes = 1024;

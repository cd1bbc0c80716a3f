#pragma once

#include <QByteArray>
#include <QString>

// A page's text and the encoding it was read in.
struct TDecodedPage {
    QString Text;
    QByteArray Encoding;  // "UTF-8", "windows-1252", "KOI8-R", "Shift_JIS", ...
};

// Reads a page's bytes as a browser does: a byte-order mark wins, then the charset of the
// Content-Type header, then a <meta> declaration near the top; without any, bytes that are
// valid UTF-8 are UTF-8 and anything else is windows-1252. The fetch, the command line and
// the link checker all read pages through this one routine.
TDecodedPage DecodePage(const QByteArray& bytes, const QByteArray& contentType);

// The encoding DecodePage reads the bytes in, and the length of the byte-order mark that
// names it (0 when there is none).
struct TPageEncoding {
    QByteArray Encoding;
    qsizetype MarkLength = 0;
};
TPageEncoding PageEncoding(const QByteArray& bytes, const QByteArray& contentType);
// The byte-order mark of UTF-8 or UTF-16 (either byte order) the bytes start with; an empty
// encoding when there is none.
TPageEncoding ByteOrderMark(const QByteArray& bytes);

// The encoding a charset label names, as a browser resolves it ("latin1" and "us-ascii" are
// windows-1252, a <meta> naming UTF-16 means UTF-8); empty for a label no one knows.
QByteArray EncodingOfLabel(const QByteArray& label, bool fromMetaTag);

// Bytes in a named encoding as text, and text as bytes of that encoding (characters it
// cannot hold become "?"). windows-1252 gives every byte a character of its own, so text
// read in it turns back into exactly the bytes it came from.
QString DecodeText(const QByteArray& bytes, const QByteArray& encoding);
QByteArray EncodeText(const QString& text, const QByteArray& encoding);

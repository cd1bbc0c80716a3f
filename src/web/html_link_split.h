#pragma once

#include <QString>

// An anchor's address taken apart just far enough to tell what kind of file it names.
struct TSplitURL {
    QString Protocol; // text before "://", "MAILTO:", or "http" when neither occurs
    QString Path;     // every folder up to the file, with a trailing "/"
    QString File;     // empty when the last part has no "." (a folder or a host)
    QString Params;   // after the first "?" of the last part
};

// Splits an upper-cased address. Slashes inside a query count as folders, and a host
// without a path ("WWW.HOST.COM") is taken for a file: the link lists rely on both.
TSplitURL SplitURL(const QString& upperUrl);

// The text from the last "." of a file name; empty when there is none, or when a
// backslash or colon comes after it.
QString LinkFileExtension(const QString& file);

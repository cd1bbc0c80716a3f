#pragma once

#include <QString>
#include <QStringList>

// What "Get From Web" found: the fields the bookmark dialog fills.
struct TPageFetchResult {
    bool LocalFile = false;    // filled from a local file, not from the network
    int StatusCode = -1;       // of the page's response; -1 when no status line arrived
    QString StatusText;        // StatusText(StatusCode)
    QString PageText;          // the body read as a browser reads it (DecodePage)
    QByteArray PageBytes;      // the body as it came, for reading it again another way
    QByteArray PageEncoding;   // what PageText was read in: "UTF-8", "windows-1252", ...
    int Size = 0;              // PageText's length in characters, or the local file's size
    bool Truncated = false;    // the page was longer than the byte cap; the rest was not read
    QString Title;
    QString Keywords;
    QString Description;       // the page's description meta value (the dialog's Note)
    QByteArray TitleBytes;     // the three above as the page's bytes held them
    QByteArray KeywordsBytes;
    QByteArray DescriptionBytes;
    QStringList FileInfoLines; // local file: display name, type name, size text (the Note)
    QString IconUrl;           // resolved icon address; empty when the page names none
    QString IconFile;          // the icon file written; empty when none was
    QStringList Hyperlinks;
    QStringList HTTPLinks;
    QStringList EMails;
    QStringList Images;
    QStringList Local;
    QString ErrorMessage;      // empty when everything worked

    bool Succeeded() const { return ErrorMessage.isEmpty(); }
};

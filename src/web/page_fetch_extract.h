#pragma once

#include <QString>
#include <QStringList>

// Everything "Get From Web" takes from a page's text. Pure and self-contained, so it can
// run on a worker thread: a page of several megabytes takes seconds to scan.
struct TPageExtract {
    QString Title;
    QString Keywords;
    QString Description;
    QString IconLink;    // as written in the page
    QStringList Hyperlinks;
    QStringList HTTPLinks;
    QStringList EMails;
    QStringList Images;
    QStringList Local;

    static TPageExtract FromPage(const QString& page);
};

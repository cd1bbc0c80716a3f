#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

// Everything "Get From Web" takes from a page's text. Pure and self-contained, so it can
// run on a worker thread: a page of several megabytes takes a while to scan.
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

    // A set `stop` flag ends the scan early with an incomplete result.
    static TPageExtract FromPage(const QString& page, const std::atomic<bool>* stop = nullptr);
};

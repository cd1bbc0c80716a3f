#pragma once

#include <QByteArray>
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
    // Title, Keywords and Description as the page's own bytes, so that they can be read in
    // another character set even when the page's own declaration was wrong.
    QByteArray TitleBytes;
    QByteArray KeywordsBytes;
    QByteArray DescriptionBytes;

    // A set `stop` flag ends the scan early with an incomplete result.
    static TPageExtract FromPage(const QString& page, const std::atomic<bool>* stop = nullptr);
    // Fills the three byte fields from the page's bytes and the encoding its text was read in.
    void FindFieldBytes(const QByteArray& pageBytes, const QByteArray& encoding);
};

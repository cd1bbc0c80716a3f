#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lhtest {

// Session files as the browsers write them while they run.

// One navigation entry of a Chromium tab.
struct ChromiumNavigation {
    int tab = 0;
    int index = 0;
    QByteArray url;
    QString title;
};

// A Chromium session file ("SNSS", version 3) with a window command first and one
// navigation command per entry.
QByteArray ChromiumSessionBytes(const QList<ChromiumNavigation>& navigations);

// Writes `json` as Firefox's recovery.jsonlz4 into the profile folder of `places` (the
// places.sqlite path AddFirefoxProfile returned). Returns the file's path.
QString WriteFirefoxSession(const QString& places, const QByteArray& json);
// Writes raw bytes in that place.
QString WriteFirefoxSessionBytes(const QString& places, const QByteArray& bytes);

// Writes a Chromium session file into the folder of `bookmarks` (the path
// AddChromiumProfile returned) as Sessions/Session_<time>. Returns its path.
QString WriteChromiumSession(const QString& bookmarks, const QString& time, const QByteArray& bytes);

} // namespace lhtest

#pragma once

#include "exchange/export_run.h"
#include "store/my_bookmark.h"
#include "system/tdatetime.h"

#include <QDate>
#include <QTime>

namespace lhtest {

inline TMyBookmarkItem& AddRecord(TMyBookmark& c, qint32 id, quint8 type, qint32 parent, const QString& title,
                                  const QString& url = {})
{
    TMyBookmarkItem& item = c.Add();
    item.ID = id;
    item.RootType = type;
    item.RootID = parent;
    item.Title = title;
    item.URL = url;
    return item;
}

inline TDateTime At(int year, int month, int day, int hour, int minute)
{
    return DateTimeFromQt(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

// "Cat" holding the bookmark "Site" (every field set) and the empty sub-category "Sub".
inline void FillSmallTree(TMyBookmark& c)
{
    AddRecord(c, 1, 0, -1, QStringLiteral("Cat"));
    TMyBookmarkItem& site = AddRecord(c, 3, 1, 1, QStringLiteral("Site"), QStringLiteral("https://site.example/"));
    site.Note = QStringLiteral("Note");
    site.Keywords = QStringLiteral("kw");
    site.Login = QStringLiteral("me");
    site.Password = QStringLiteral("pw");
    site.Rating = 3;
    site.Visits = 4;
    site.SiteStatus = 200;
    site.Created = At(2026, 1, 2, 3, 4);
    site.Modified = At(2026, 2, 3, 4, 5);
    site.Visited = At(2026, 3, 4, 5, 6);
    AddRecord(c, 5, 0, 1, QStringLiteral("Sub"));
}

// A request with fixed dates: British short forms, "now" at 2026-12-15 10:30.
inline TExportRequest FixedRequest(TExportFormat format)
{
    TExportRequest request;
    request.Format = format;
    request.Context.Locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    request.Context.Now = QDateTime(QDate(2026, 12, 15), QTime(10, 30));
    return request;
}

// Expected texts are written with "\n"; the exports end their lines with CR LF.
inline QByteArray WithCrLf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

} // namespace lhtest

#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The page the browser panel shows before the user opens anything: a greeting and a table
// of the browser's settings. Every value is escaped: they come from files a user or
// another program may have written.
struct TWelcomeValues {
    QString DefaultBrowser;  // empty: "No Default Webbrowser!"
    QString HomePage;
    QString CookiesPath;
    QString FavoritesPath;
    QString HistoryPath;
    QString Cookie;
    QString LastVisitedPage;
};

QString BuildWelcomePage(const TWelcomeValues& values);

// The values as this desktop has them (registry stand-in, XDG folders, the profile).
TWelcomeValues CollectWelcomeValues(const QString& profileFolder);

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// What the browser panel's status bar and page information say about where a page comes
// from and how it was fetched.
struct TPageSecurity {
    QString Zone;             // "Internet", "Local intranet", "My Computer"
    QString ZoneDescription;
    bool Secure = false;      // https, loaded without a certificate error
    QString ConnectionType;   // empty unless secure
    QString ConnectionDescription;
};

TPageSecurity PageSecurityOf(const QUrl& url, bool certificateError);

// The lines of the page information view: address, title, zones, security, and the
// page's cookie text (cut to 180 characters) when it has one.
QStringList PageInformationLines(const QUrl& url, const QString& title, const TPageSecurity& security,
                                 const QString& cookie);

/*
 * Sorts a page's URL into one of three zones and turns the outcome into lines of text.
 * PageSecurityOf() looks at the scheme first and at the host second; PageInformationLines() prints
 * the TPageSecurity it is given without judging the URL again. Host names are judged by their
 * spelling alone, with no name lookup.
 */
#include "web/page_security.h"

#include "settings/my_strings.h"

#include <QHostAddress>

namespace {

bool isLocalHost(const QString& host)
{
    // An empty host has no dot and would otherwise pass the name test at the end as local.
    if (host.isEmpty())
        return false;
    QHostAddress address;
    if (address.setAddress(host)) {
        if (address.isLoopback() || address.isLinkLocal() || address.isUniqueLocalUnicast())
            return true;
        // The /12 block runs from 172.16 to 172.31, so 172.20.x.x is local and 172.32.x.x is not.
        for (const char* network : {"10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16"}) {
            if (address.isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(network))))
                return true;
        }
        // Numeric addresses must stop here: an IPv6 address usually has no dot and would be taken
        // for a local name below.
        return false;
    }
    // A name without a dot is one of the local network's, as is "localhost".
    return !host.contains(QLatin1Char('.')) || host.endsWith(QStringLiteral(".local"))
           || host.endsWith(QStringLiteral(".localhost"));
}

} // namespace

TPageSecurity PageSecurityOf(const QUrl& url, bool certificateError)
{
    TPageSecurity security;
    const QString scheme = url.scheme().toLower();
    // Decided before the host is looked at, so a file URL that names a server still counts as "My
    // Computer".
    if (scheme == QLatin1String("file") || scheme == QLatin1String("data") || scheme == QLatin1String("about")
        || scheme == QLatin1String("qrc")) {
        security.Zone = StringsText("My Computer");
        security.ZoneDescription = StringsText("Your computer");
    } else if (isLocalHost(url.host())) {
        security.Zone = StringsText("Local intranet");
        security.ZoneDescription = StringsText("This zone contains all Web sites that are on your organization's intranet.");
    } else {
        security.Zone = StringsText("Internet");
        security.ZoneDescription = StringsText("This zone contains all Web sites you haven't placed in other zones");
    }
    // Independent of the zone: an intranet page over https is marked as secure too.
    if (scheme == QLatin1String("https") && !certificateError) {
        security.Secure = true;
        security.ConnectionType = QStringLiteral("TLS");
        security.ConnectionDescription = QStringLiteral("The connection is encrypted and the site's certificate is trusted.");
    }
    return security;
}

QStringList PageInformationLines(const QUrl& url, const QString& title, const TPageSecurity& security,
                                 const QString& cookie)
{
    QStringList lines;
    lines << QString() << url.toString() << title
          << QStringLiteral("The page is not in your Resricted sites list zone!")
          << QStringLiteral("The page is not in your truested sites list zone!");
    if (security.Secure)
        lines << QStringLiteral("Secure Type: ") + security.ConnectionType
              << QStringLiteral("Description: ") + security.ConnectionDescription;
    else
        lines << QStringLiteral("The site is not secured.");
    lines << QStringLiteral("The Web SIte Security Zone Is: ") + security.Zone << QString();
    // Cut first and trimmed afterwards, so the text may be shorter than 180 characters; a blank
    // cookie adds no lines.
    const QString shortCookie = cookie.left(180).trimmed();
    if (!shortCookie.isEmpty())
        lines << QStringLiteral("The web site has just added a cookie:") << shortCookie;
    return lines;
}

/*
 * Checks the texts a browser shows about a page: the welcome page's HTML, and the zone, connection
 * and cookie lines for an address. The security tests run in two stages: PageSecurityOf judges the
 * address and the certificate flag, and PageInformationLines turns that judgement into lines. No
 * page is loaded; the inputs are literals.
 */
#include "web/page_security.h"
#include "web/welcome_page.h"

#include <gtest/gtest.h>

TEST(WelcomePage, EscapesEveryValueItShows)
{
    TWelcomeValues values;
    values.HomePage = "http://x/?a=1&b=<script>alert(1)</script>";
    values.Cookie = "id=\"<img src=x onerror=alert(1)>\"";
    values.LastVisitedPage = "</td></tr></table><iframe>";
    const QString page = BuildWelcomePage(values);

    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_FALSE(page.contains("<img"));
    EXPECT_FALSE(page.contains("<iframe>"));
    EXPECT_TRUE(page.contains("http://x/?a=1&amp;b=&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(page.contains("No Default Webbrowser!"));
    // None of the values above opens a table row, so this counts the page's own rows; a row added
    // to the layout changes the 7.
    EXPECT_EQ(page.count("<tr>"), 7);
}

TEST(PageSecurity, ZoneAndSecureConnectionFromTheAddressAndCertificate)
{
    struct Case {
        const char* url;
        bool certificateError;
        const char* zone;
        bool secure;
    };
    // Zone and security vary separately: an intranet address over https is secure, and a
    // certificate error takes security from an Internet address but leaves its zone.
    const Case cases[] = {
        {"https://example.org/", false, "Internet", true},
        {"https://example.org/", true, "Internet", false},
        {"http://example.org/", false, "Internet", false},
        {"http://127.0.0.1:8080/", false, "Local intranet", false},
        {"https://192.168.1.4/", false, "Local intranet", true},
        {"http://intranet/", false, "Local intranet", false},
        {"file:///tmp/a.html", false, "My Computer", false},
    };
    for (const Case& c : cases) {
        const TPageSecurity security = PageSecurityOf(QUrl(c.url), c.certificateError);
        EXPECT_EQ(security.Zone, c.zone) << c.url;
        EXPECT_EQ(security.Secure, c.secure) << c.url << " " << c.certificateError;
        EXPECT_EQ(security.ConnectionType.isEmpty(), !c.secure) << c.url;
    }
}

TEST(PageSecurity, InformationLinesCutTheCookieAndNameTheZone)
{
    const QString cookie = "  " + QString(200, 'c');
    const QStringList lines = PageInformationLines(QUrl("https://example.org/"), "Title",
                                                   PageSecurityOf(QUrl("https://example.org/"), false), cookie);
    EXPECT_EQ(lines.at(1), "https://example.org/");
    EXPECT_TRUE(lines.contains("Secure Type: TLS"));
    EXPECT_TRUE(lines.contains("The Web SIte Security Zone Is: Internet"));
    // Two blanks and 200 letters come out as 178 letters: the leading blanks are gone and 22
    // letters are cut.
    EXPECT_EQ(lines.last(), QString(178, 'c'));
    // A cookie of one blank counts as none, so its heading is left out.
    EXPECT_FALSE(PageInformationLines(QUrl("http://a/"), "", PageSecurityOf(QUrl("http://a/"), false), " ")
                     .contains("The web site has just added a cookie:"));
}

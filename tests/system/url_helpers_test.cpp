/*
 * Takes addresses apart and puts them together: the host of an address, a file name made from it,
 * a relative address joined to its page, and a short name for display. Input that cannot be
 * handled gives an empty string rather than an error; only ShortPageName falls back on the address
 * itself.
 */
#include "system/url_helpers.h"

#include <gtest/gtest.h>

// The host keeps its case but loses user name, password and port. Without a scheme followed by
// "//" there is no host, and a blank inside the host makes the result empty.
TEST(GetUrlHost, HostAsWrittenOrEmpty)
{
    const struct {
        const char* address;
        const char* host;
        const char* fileName;
    } cases[] = {
        {"http://www.example.com/path?q=1", "www.example.com", "www.example.com"},
        {"https://User:pw@Example.COM:8080/", "Example.COM", "Example.COM"},
        {"ftp://files.example.org", "files.example.org", "files.example.org"},
        {"www.example.com", "", ""},
        {"mailto:someone@example.com", "", ""},
        {"/home/user/page.html", "", ""},
        {"", "", ""},
        {"http://exa mple.com/", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetUrlHost(QString::fromUtf8(c.address)), QString::fromUtf8(c.host)) << c.address;
        EXPECT_EQ(HostFileName(QString::fromUtf8(c.address)), QString::fromUtf8(c.fileName)) << c.address;
    }
}

// An address that contains "://" anywhere is returned untouched, even when other text precedes it.
// One that starts with "//" takes only the scheme of the base. Blanks are not percent-encoded, and
// a base that is empty or itself relative gives an empty result.
TEST(ResolveUrl, RelativeAgainstBaseAbsoluteUnchanged)
{
    const QString page = QStringLiteral("http://example.com/dir/page.html");
    const struct {
        const char* address;
        const char* base;
        const char* expected;
    } cases[] = {
        {"img/a.png", "http://example.com/dir/page.html", "http://example.com/dir/img/a.png"},
        {"/favicon.ico", "http://example.com/dir/page.html", "http://example.com/favicon.ico"},
        {"../up.ico", "http://example.com/dir/sub/page.html", "http://example.com/dir/up.ico"},
        {"//cdn.example.net/i.ico", "https://example.com/", "https://cdn.example.net/i.ico"},
        {"HTTPS://Other.example/x.ico", "http://example.com/", "HTTPS://Other.example/x.ico"},
        {"see http://inside/text", "http://example.com/", "see http://inside/text"},
        {"ftp://host/f.ico", "http://example.com/", "ftp://host/f.ico"},
        {"img/a b.png?q=x y#top", "http://example.com/dir/page.html", "http://example.com/dir/img/a b.png?q=x y#top"},
        {"img/a.png", "", ""},
        {"img/a.png", "relative/base.html", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveUrl(QString::fromUtf8(c.address), QString::fromUtf8(c.base)), QString::fromUtf8(c.expected))
            << c.address << " against " << c.base;
    }
    // At the limit the result is empty, not a shortened address that would lead elsewhere.
    EXPECT_EQ(ResolveUrl(QString(kMaxResolvedUrlLength, u'a'), page), QString());
    // The folder part of the page has 23 characters, so the result has 123.
    EXPECT_EQ(ResolveUrl(QString(100, u'a'), page).size(), QStringLiteral("http://example.com/dir/").size() + 100);
}

// Without a host the address itself is shown, cut to 60 characters if it is longer: 15 of
// "data:text/html,", 42 of the data and three dots.
TEST(ShortPageName, HostOrTheAddressCut)
{
    const QString dataPage = QStringLiteral("data:text/html,") + QString(3000, QLatin1Char('x'));
    const struct {
        QString address;
        QString expected;
    } cases[] = {
        {QStringLiteral("https://Example.org/a/very/long/path?query=1"), QStringLiteral("Example.org")},
        {QStringLiteral("about:blank"), QStringLiteral("about:blank")},
        {dataPage, QStringLiteral("data:text/html,") + QString(42, QLatin1Char('x')) + QStringLiteral("...")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortPageName(c.address), c.expected) << c.address.left(40).toStdString();
}

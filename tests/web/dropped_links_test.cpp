/*
 * Follows a drag and drop from its QMimeData to the list LinksInDrop returns, where a link is an
 * address with its source. Dropped files are sorted by extension, then read as shortcuts or
 * searched as text, and a folder stands for its files. Links from a browser bring their titles
 * along, and plain text is searched directly. In these cases http, https and ftp addresses pass,
 * while script, data and unknown schemes are left out.
 */
#include "web/dropped_links.h"

#include "support/fixture_files.h"
#include "support/isolated_home.h"
#include "system/url_finders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString HomePath(const QString& name)
{
    return QDir(lhtest::currentHome().root()).filePath(name);
}

// Leaves out the sources so that a test can compare the addresses and their order alone.
QStringList Urls(const QList<TDroppedLink>& links)
{
    QStringList urls;
    for (const TDroppedLink& link : links)
        urls.append(link.Url);
    return urls;
}

} // namespace

TEST(DroppedLinks, FileKindGoesByTheExtensionsBeginning)
{
    // Only the beginning of the extension counts, in either case: urlx passes for url, while ht is
    // too short for htm. A bare name without a dot has no extension, and a dot in the folder's
    // name is not the file's.
    const struct {
        const char* name;
        TDroppedFileKind kind;
    } cases[] = {
        {"a.url", TDroppedFileKind::Shortcut},   {"A.URL", TDroppedFileKind::Shortcut},
        {"a.urlx", TDroppedFileKind::Shortcut},  {"a.txt", TDroppedFileKind::Text},
        {"a.htm", TDroppedFileKind::Text},       {"a.Html", TDroppedFileKind::Text},
        {"a.shtml", TDroppedFileKind::Text},     {"a.php3", TDroppedFileKind::Text},
        {"a.cgi", TDroppedFileKind::Text},       {"a.xml", TDroppedFileKind::Text},
        {"a.doc", TDroppedFileKind::Ignored},    {"a.ht", TDroppedFileKind::Ignored},
        {"url", TDroppedFileKind::Ignored},      {"folder.url/b.doc", TDroppedFileKind::Ignored},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DroppedFileKind(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST(DroppedLinks, ShortcutTakesTheFirstUrlLineOfItsSection)
{
    // The URL line under [DEFAULT] comes first but belongs to another section, so it is passed
    // over. The carriage return is not part of the address.
    EXPECT_EQ(ShortcutUrl("[DEFAULT]\r\nURL=http://no.example/\r\n[InternetShortcut]\r\nURL=http://yes.example/\r\n"),
              QStringLiteral("http://yes.example/"));
    EXPECT_EQ(ShortcutUrl("URL=http://outside.example/\n"), QString());
    EXPECT_EQ(ShortcutUrl("[InternetShortcut]\nIconIndex=1\n"), QString());
}

TEST(DroppedLinks, DroppedFolderGivesTheAddressesOfItsFilesByType)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(lhtest::dataFile(QStringLiteral("drops")))});
    const QList<TDroppedLink> links = LinksInDrop(data);
    // The ".doc" file is not read; the page's javascript: link is no web address.
    EXPECT_EQ(Urls(links), (QStringList{"https://example.org/shortcut", "ftp://files.example/", "http://example.edu/notes",
                                        "https://example.com/page", "http://www.example.net/x"}));
    // Stops the test on a wrong count, since links[4] below would be out of range.
    ASSERT_EQ(links.size(), 5);
    EXPECT_TRUE(links[0].Source.endsWith(QStringLiteral("drops/Example.url")));
    EXPECT_TRUE(links[4].Source.endsWith(QStringLiteral("drops/page.HTML")));
}

TEST(DroppedLinks, LargeFileIsReadOnlyToItsCap)
{
    QByteArray text = "http://first.example/\n";
    // The first line takes 22 bytes, so the second address starts at offset kMaxDroppedFileBytes +
    // 23, beyond what is read.
    text.append(QByteArray(kMaxDroppedFileBytes, 'x')).append("\nhttp://beyond.example/\n");
    lhtest::WriteFixtureFile(HomePath(QStringLiteral("big.txt")), text);
    EXPECT_EQ(LinksInDroppedFile(HomePath(QStringLiteral("big.txt"))), QStringList{"http://first.example/"});
}

TEST(DroppedLinks, UnreadableFileEndsTheDrop)
{
    lhtest::WriteFixtureFile(HomePath(QStringLiteral("ok.url")), "[InternetShortcut]\nURL=http://ok.example/\n");
    QMimeData data;
    // The readable file is listed first, yet its link is not returned: the caller gets the error
    // instead of a partial list.
    data.setUrls({QUrl::fromLocalFile(HomePath(QStringLiteral("ok.url"))),
                  QUrl::fromLocalFile(HomePath(QStringLiteral("missing.txt")))});
    EXPECT_THROW(LinksInDrop(data), EFileReadError);
}

TEST(DroppedLinks, AFifoWithATextNameIsLeftUnread)
{
    const QString fifo = HomePath(QStringLiteral("links.txt"));
    // Opening a FIFO for reading normally blocks until a writer opens it, so code that went by the
    // name alone would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    lhtest::WriteFixtureFile(HomePath(QStringLiteral("real.txt")), "http://real.example/\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fifo), QUrl::fromLocalFile(HomePath(QStringLiteral("real.txt")))});
    // Runs on its own thread so that a hang becomes a failure after five seconds. The future's
    // destructor waits for the task, so a stuck reader has to be released before FAIL returns. As
    // data is declared earlier, it outlives the task that refers to it.
    auto reading = std::async(std::launch::async, [&data] { return Urls(LinksInDrop(data)); });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // A reader waits on the FIFO: a writer that closes at once lets it go.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        ::close(writer);
        FAIL() << "reading the drop waited on the FIFO";
    }
    EXPECT_EQ(reading.get(), QStringList{"http://real.example/"});
}

TEST(DroppedLinks, BrowserLinksKeepTheirTitlesAndLeaveOutOtherSchemes)
{
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.org/a")), QUrl(QStringLiteral("javascript:alert(1)")),
                  QUrl(QStringLiteral("data:text/html,hi")), QUrl(QStringLiteral("vbscript:x")),
                  QUrl(QStringLiteral("strange://host.example/")), QUrl(QStringLiteral("ftp://files.example/f"))});
    // This format is UTF-16 text with the address and its title on separate lines; QByteArray
    // counts bytes, hence two per unit. The address is in the URL list as well, yet it comes out
    // once, with this title as its source.
    const QString moz = QStringLiteral("https://example.org/a\nExample page");
    data.setData(QStringLiteral("text/x-moz-url"),
                 QByteArray(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2));
    const QList<TDroppedLink> links = LinksInDrop(data);
    EXPECT_EQ(Urls(links), (QStringList{"https://example.org/a", "ftp://files.example/f"}));
    ASSERT_FALSE(links.isEmpty());
    EXPECT_EQ(links[0].Source, QStringLiteral("Example page"));
}

TEST(DroppedLinks, FirefoxLinkDataAloneAndPlainText)
{
    QMimeData moz;
    // Three pairs of address and title, with no URL list beside them. The script address goes
    // together with its title, and the pair behind it must still be read as a pair.
    const QString text = QStringLiteral("http://one.example/\nOne\njavascript:void(0)\nBad\nhttp://two.example/\nTwo");
    moz.setData(QStringLiteral("text/x-moz-url"), QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    EXPECT_EQ(Urls(LinksInDrop(moz)), (QStringList{"http://one.example/", "http://two.example/"}));

    QMimeData plain;
    // The closing parenthesis ends the second address and is not part of it.
    plain.setText(QStringLiteral("read http://three.example/x and (http://four.example)"));
    EXPECT_TRUE(DragMayCarryLinks(plain));
    EXPECT_EQ(Urls(LinksInDrop(plain)), (QStringList{"http://three.example/x", "http://four.example"}));

    QMimeData image;
    image.setData(QStringLiteral("image/png"), "png");
    EXPECT_FALSE(DragMayCarryLinks(image));
}

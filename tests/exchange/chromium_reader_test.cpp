/*
 * Feeds small hand-written Bookmarks files to ReadChromiumBookmarks and checks the tree of
 * TImportedNode it returns. WriteFile puts the text under the root of the current test home and
 * hands back the path, which is the reader's input together with the title for the top node. The
 * first test walks one complete file from the roots down to single bookmarks and their dates. The
 * second covers a file with an empty root and three files that must end in a TImportError.
 */
#include "exchange/chromium_reader.h"

#include "exchange/import_error.h"

#include "support/imported_tree_checks.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QFile>

using lhtest::UnixSeconds;

namespace {

// Opening with WriteOnly truncates, so a second call with the same name replaces the earlier
// content. The QFile is closed by its destructor on return, so the bytes are on disk before the
// reader opens the path.
QString WriteFile(const QString& name, const QByteArray& content)
{
    const QString path = lhtest::currentHome().root() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// 13300000000000000 microseconds after 1601-01-01 is 1655526400 seconds after 1970-01-01.
constexpr const char* kBookmarks = R"({
  "checksum": "0",
  "roots": {
    "bookmark_bar": {"children": [
        {"type": "folder", "name": "Dev", "date_added": "13300000000000000", "date_modified": "13300000001000000",
         "children": [{"type": "url", "name": "Qt", "url": "https://qt.example/",
                       "date_added": "13300000000000000", "date_last_used": "13300000002000000"}]},
        {"type": "url", "name": "Never used", "url": "https://n.example/", "date_added": "0", "date_last_used": "0"}],
      "name": "Bookmarks bar", "type": "folder"},
    "other": {"children": [{"type": "url", "name": "Other one", "url": "https://o.example/"}],
      "name": "Other bookmarks", "type": "folder"},
    "synced": {"children": [{"type": "url", "name": "", "url": "https://m.example/"}],
      "name": "", "type": "folder"}
  },
  "version": 1
})";

} // namespace

TEST(ChromiumReader, ReadsTheThreeRootsWithTheirDates)
{
    const TImportedNode top = ReadChromiumBookmarks(WriteFile(QStringLiteral("Bookmarks"), kBookmarks),
                                                    QStringLiteral("Chromium"));

    EXPECT_EQ(top.Title, "Chromium");
    // ASSERT stops the test here if a root is absent, since the lines below index the children.
    ASSERT_EQ(top.Children.size(), 3u);
    const TImportedNode& bar = top.Children[0];
    EXPECT_TRUE(bar.IsFolder);
    EXPECT_EQ(bar.Title, "Bookmarks bar");
    EXPECT_EQ(top.Children[1].Title, "Other bookmarks");
    EXPECT_EQ(top.Children[2].Title, "Mobile bookmarks") << "a root without a name is named as the browser does";
    EXPECT_EQ(top.Children[2].Children.at(0).URL, "https://m.example/");
    EXPECT_EQ(top.Children[2].Children.at(0).Title, "https://m.example/") << "a bookmark without a name shows its address";

    ASSERT_EQ(bar.Children.size(), 2u);
    const TImportedNode& dev = bar.Children[0];
    EXPECT_TRUE(dev.IsFolder);
    EXPECT_EQ(dev.Created, UnixSeconds(1655526400));
    // date_modified is 1000000 microseconds later than date_added, hence one second more.
    // date_last_used of the bookmark is 2000000 later, hence 1655526402.
    EXPECT_EQ(dev.Modified, UnixSeconds(1655526401));
    const TImportedNode& qt = dev.Children.at(0);
    EXPECT_FALSE(qt.IsFolder);
    EXPECT_EQ(qt.Title, "Qt");
    EXPECT_EQ(qt.URL, "https://qt.example/");
    EXPECT_EQ(qt.Created, UnixSeconds(1655526400));
    EXPECT_EQ(qt.Visited, UnixSeconds(1655526402));
    // A stored "0" means no date and has to stay 0. Shifted like the other values it would become
    // a moment in 1601.
    EXPECT_EQ(bar.Children[1].Created, 0);
    EXPECT_EQ(bar.Children[1].Visited, 0);
}

TEST(ChromiumReader, LeavesOutEmptyRootsAndRefusesOtherFiles)
{
    // The bookmark bar has no children and "synced" is absent, so one root out of three remains.
    const QString onlyOther = WriteFile(
        QStringLiteral("Other"),
        R"({"roots": {"bookmark_bar": {"children": [], "name": "Bar", "type": "folder"},
                      "other": {"children": [{"type": "url", "name": "A", "url": "https://a.example/"}],
                                "name": "Other", "type": "folder"}}})");
    EXPECT_EQ(ReadChromiumBookmarks(onlyOther, QStringLiteral("C")).Children.size(), 1u);

    // Cut-off JSON, valid JSON without "roots", and text that is not JSON.
    for (const QByteArray& content : {QByteArray("{\"roots\": [tru"), QByteArray("{\"version\": 1}"), QByteArray("<html>")}) {
        const QString path = WriteFile(QStringLiteral("Broken"), content);
        try {
            ReadChromiumBookmarks(path, QStringLiteral("C"));
            ADD_FAILURE() << "accepted " << content.constData();
        } catch (const TImportError& error) {
            // The message has to begin with the path, so the user learns which file was refused.
            EXPECT_TRUE(error.Message().startsWith(path)) << error.what();
        }
    }
}

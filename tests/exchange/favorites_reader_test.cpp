/*
 * Builds small Favorites folders on disk and compares the tree ReadFavoritesFolder returns with
 * one line of text. The first test mixes real shortcuts with entries that must be passed over,
 * then sorts the result and checks it whole, so an entry too many fails it just as a missing one
 * does. The second covers a folder that does not exist or has no name.
 */
#include "exchange/favorites_reader.h"

#include "import_tree_text.h"
#include "support/fixture_files.h"
#include "support/isolated_home.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using lhtest::Sorted;
using lhtest::TreeText;
using lhtest::WriteFixtureFile;

QByteArray Shortcut(const QByteArray& url)
{
    return "[DEFAULT]\r\nBASEURL=" + url + "\r\n[InternetShortcut]\r\nURL=" + url + "\r\n";
}

TEST(FavoritesReader, WalksFoldersAndShortcutsAndSkipsWhatIsNoFavorite)
{
    const QString root = lhtest::currentHome().root() + QStringLiteral("/Favorites");
    WriteFixtureFile(root + QStringLiteral("/News/Daily.url"), Shortcut("https://daily.example/"));
    WriteFixtureFile(root + QStringLiteral("/News/Deeper/Weekly.url"), Shortcut("https://weekly.example/"));
    // The content is a proper shortcut, so only the .txt name keeps it out; Links itself must
    // still appear, as an empty folder.
    WriteFixtureFile(root + QStringLiteral("/Links/readme.txt"), Shortcut("https://not.example/"));
    // The extension has to be accepted in upper case too.
    WriteFixtureFile(root + QStringLiteral("/Shop.URL"), Shortcut("https://shop.example/"));
    // A shortcut without a URL line is kept, and its URL becomes the text "no path".
    WriteFixtureFile(root + QStringLiteral("/Bare.url"), "[InternetShortcut]\r\nIconIndex=1\r\n");
    WriteFixtureFile(root + QStringLiteral("/.cache/Hidden.url"), Shortcut("https://hidden.example/"));
    WriteFixtureFile(root + QStringLiteral("/.Dotted.url"), Shortcut("https://dotted.example/"));
    // The padding alone is kMaxShortcutFileSize bytes, so with the shortcut text in front the file
    // is over the limit and must be left out.
    WriteFixtureFile(root + QStringLiteral("/Huge.url"), Shortcut("https://huge.example/") + QByteArray(kMaxShortcutFileSize, ';'));
    // A link back to the top would make the walk endless; a link to a shortcut file is a shortcut.
    lhtest::MakeFixtureLink(root, root + QStringLiteral("/News/Loop"));
    lhtest::MakeFixtureLink(root + QStringLiteral("/Shop.URL"), root + QStringLiteral("/Linked.url"));

    const TImportedNode top = ReadFavoritesFolder(root);

    EXPECT_EQ(TreeText(Sorted(top)),
              QStringLiteral("Internet Explorer{Bare<no path>, Linked<https://shop.example/>, Links/0{}, "
                             "News/0{Daily<https://daily.example/>, Deeper/0{Weekly<https://weekly.example/>}}, "
                             "Shop<https://shop.example/>}"));
}

TEST(FavoritesReader, AMissingOrUnnamedFolderGivesTheTopFolderAlone)
{
    for (const QString& folder : {lhtest::currentHome().root() + QStringLiteral("/nowhere"), QString()}) {
        const TImportedNode top = ReadFavoritesFolder(folder);
        EXPECT_EQ(TreeText(top), QStringLiteral("Internet Explorer{}"));
        EXPECT_TRUE(top.IsFolder);
    }
}

} // namespace

/*
 * Fills a folder with hotlists and look-alikes and checks which paths FindHotlists returns and in
 * what order. A file has to be named .adr in either case and show its marker near the start. A
 * second test covers the stop flag and an empty root.
 */
#include "exchange/hotlist_search.h"

#include "support/fixture_files.h"
#include "support/isolated_home.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using lhtest::WriteFixtureFile;

const QByteArray kHotlist = "Opera Hotlist version 2.0\n\n#FOLDER\nNAME=A\n\n#URL\nNAME=B\n\n-\n";

TEST(HotlistSearch, FindsMarkedFilesOwnFilesFirstWithoutDotFoldersLinksOrPipes)
{
    const QString root = lhtest::currentHome().root() + QStringLiteral("/data");
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    WriteFixtureFile(root + QStringLiteral("/zz/deep.adr"), kHotlist);
    WriteFixtureFile(root + QStringLiteral("/opera6.adr"), kHotlist);
    WriteFixtureFile(root + QStringLiteral("/CAPS.ADR"), utf16(QString::fromLatin1(kHotlist)));
    WriteFixtureFile(root + QStringLiteral("/.hidden.adr"), kHotlist);
    WriteFixtureFile(root + QStringLiteral("/links-only.adr"), "#URL\nNAME=B\n\n");
    WriteFixtureFile(root + QStringLiteral("/hotlist.txt"), kHotlist);
    // The run of blanks pushes #FOLDER beyond the first kHotlistMarkerScanBytes bytes, so the file
    // must not be found.
    WriteFixtureFile(root + QStringLiteral("/late.adr"), "#URL\n" + QByteArray(kHotlistMarkerScanBytes, ' ') + "#FOLDER\n");
    WriteFixtureFile(root + QStringLiteral("/.opera/skipped.adr"), kHotlist);
    lhtest::MakeFixtureLink(root, root + QStringLiteral("/aa-loop"));
    // Opening a pipe for reading blocks until someone writes to it, so a search that opened this
    // one would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe.adr")).constData(), 0600), 0);

    const QStringList found = FindHotlists(root);

    ASSERT_EQ(found.size(), 4) << found.join(u' ').toStdString();
    // The three files directly in the root may come in any order among themselves, but all of them
    // before the one in a subfolder.
    for (const char* name : {"/opera6.adr", "/CAPS.ADR", "/.hidden.adr"})
        EXPECT_TRUE(found.mid(0, 3).contains(root + QString::fromLatin1(name))) << name;
    EXPECT_EQ(found.last(), root + QStringLiteral("/zz/deep.adr"));
}

TEST(HotlistSearch, StopsWhenAskedAndFindsNothingWithoutARoot)
{
    const QString root = lhtest::currentHome().root() + QStringLiteral("/data");
    WriteFixtureFile(root + QStringLiteral("/opera6.adr"), kHotlist);
    // The flag is set before the search begins, so even the hotlist directly in the root must not
    // be reported; the last check finds it without the flag.
    const std::atomic<bool> stop{true};
    EXPECT_TRUE(FindHotlists(root, &stop).isEmpty());
    EXPECT_TRUE(FindHotlists(QString()).isEmpty());
    EXPECT_EQ(FindHotlists(root).size(), 1);
}

} // namespace

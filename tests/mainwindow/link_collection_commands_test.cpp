/*
 * Runs the commands that gather addresses from outside the collection, and the shortcuts that
 * start desktop tools, through their menu actions. The tests first put sources in place, such as
 * browser sessions, clipboard text, registry values or programs on PATH, and then trigger the
 * action. Where a dialog opens, a TCommandDialogTestHook callback works its widgets and returns
 * the result. Outcomes are read from the collection, the status panel, the notices and the
 * recorded launches.
 */
#include "commands_fixture.h"

#include "dialogs/frm_get_urls.h"
#include "dialogs/frm_ie_info.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/link_collection_commands.h"
#include "mainwindow/service_commands.h"
#include "platform/app_paths.h"
#include "platform/registry.h"
#include "system/registry_helpers.h"
#include "support/browser_profiles.h"
#include "support/browser_sessions.h"
#include "support/recording_launcher.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

namespace {

class LinkCollectionCommandsTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        // The base fixture must be ready before command objects are attached to its window.
        // Changed is reset only after the category is added, so that a later true value comes from
        // the command under test.
        CommandsFixture::SetUp();
        attach<TLinkCollectionCommands>();
        attach<TServiceCommands>();
        addCategory(3, -1, QStringLiteral("Reading"));
        showCategory(3);
        collection().Changed = false;
        // The clipboard outlives a single test, so text left by an earlier one would turn up as an
        // extra address.
        QGuiApplication::clipboard()->clear();
    }

    // Gives the addresses in collection order. RootType 0 is a folder, so the category from SetUp
    // is left out and a collection without bookmarks gives an empty list.
    QStringList addedUrls()
    {
        QStringList urls;
        for (int i = 0; i < collection().Count(); ++i) {
            if (collection().Items(i).RootType != 0)
                urls.append(collection().Items(i).URL);
        }
        return urls;
    }

    lhtest::RecordingLauncher launches;
};

TEST_F(LinkCollectionCommandsTest, GetUrlsOffersOpenTabsAndClipboardAddressesWithTheirSources)
{
    const QString places = lhtest::AddFirefoxProfile(QStringLiteral("default"), QStringLiteral("d.default"));
    lhtest::WriteFirefoxSession(places, R"({"windows": [{"tabs": [
        {"entries": [{"url": "https://tab.example/", "title": "Tab page"}], "index": 1}]}]})");
    const QString chrome = lhtest::AddChromiumProfile(QStringLiteral("google-chrome"), QStringLiteral("Default"),
                                                      QStringLiteral("Me"));
    // Chrome's session is unreadable on purpose: it must cost only a message in the status text,
    // while the Firefox tab and the clipboard address are still listed.
    lhtest::WriteChromiumSession(chrome, QStringLiteral("1"), "not a session");
    QGuiApplication::clipboard()->setText(QStringLiteral("read https://clip.example/page today"));

    QStringList listed;
    QStringList sources;
    QString status;
    QString caption;
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        // The cast is unchecked, so this hook fits only a command that opens TfrmGetURLs. Texts
        // are copied into locals here because the checks run after the command has returned.
        auto& urls = static_cast<TfrmGetURLs&>(dialog);
        caption = urls.windowTitle();
        for (int row = 0; row < urls.lbcItem->count(); ++row) {
            listed.append(urls.lbcItem->item(row)->text());
            sources.append(urls.lbcItem->item(row)->toolTip());
        }
        status = urls.sbPanel->text();
        urls.lbcItem->item(0)->setCheckState(Qt::Checked);
        urls.lbcItem->item(1)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    command("mnuGetURLs")->trigger();
    EXPECT_EQ(caption, QStringLiteral("Grab from open windows"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("https://tab.example/"), QStringLiteral("https://clip.example/page")}));
    // The tooltip is the source, then a line break and the page title. The clipboard entry has no
    // title, so its tooltip is the source alone.
    EXPECT_EQ(sources, (QStringList{QStringLiteral("Firefox\nTab page"), QStringLiteral("Clipboard")}));
    EXPECT_TRUE(status.contains(QStringLiteral("Google Chrome could not be read and was skipped"))) << status.toStdString();
    EXPECT_EQ(addedUrls(), (QStringList{QStringLiteral("https://tab.example/"), QStringLiteral("https://clip.example/page")}));
    // A tab's bookmark takes the page's title; a clipboard address has only itself.
    QStringList titles;
    for (int i = 0; i < collection().Count(); ++i) {
        if (collection().Items(i).RootType != 0)
            titles.append(collection().Items(i).Title);
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Tab page"), QStringLiteral("https://clip.example/page")}));
    EXPECT_EQ(noticeTexts().last(), QStringLiteral("Added 2 bookmarks"));
    EXPECT_EQ(form->StatusPanelText(0), QStringLiteral("Folders : 1, Bookmarks : 2, Marked Bookmarks : 0"))
        << "the counts follow at once";
}

TEST_F(LinkCollectionCommandsTest, GetUrlsWithNothingFoundShowsNoWindow)
{
    // Would accept a dialog if one came up, so the zero call count below proves that none was
    // opened.
    TCommandDialogTestHook hook([](QDialog&) { return int(QDialog::Accepted); });
    command("mnuGetURLs")->trigger();
    EXPECT_EQ(hook.calls(), 0);
    EXPECT_TRUE(noticeTexts().isEmpty());
}

TEST_F(LinkCollectionCommandsTest, TypedAddressesAddTheSelectedLines)
{
    {
        // The inner block ends the registry object's life before the command reads the same key.
        TRegistry registry(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(kTypedUrlsKey), true));
        registry.WriteString(QStringLiteral("url1"), QStringLiteral("https://typed.example/one"));
        registry.WriteString(QStringLiteral("url2"), QStringLiteral("https://typed.example/two"));
    }
    QString total;
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        auto& typed = static_cast<TfrmIEInfo&>(dialog);
        total = typed.sbPanel->text();
        // Row 1 is the second line, so only the address ending in /two may be launched and added;
        // the first must appear in neither result.
        typed.lvcItem->item(1, 0)->setSelected(true);
        typed.mnuOpen->trigger();
        typed.mnuAdd->trigger();
        // Passes on the result the dialog holds after mnuAdd instead of forcing Accepted.
        return typed.result();
    });
    command("cmdExplorerTyped")->trigger();
    EXPECT_EQ(total, QStringLiteral("Total 2"));
    ASSERT_EQ(launches.launches.size(), 1);
    EXPECT_EQ(launches.launches[0].target, QStringLiteral("https://typed.example/two"));
    EXPECT_EQ(addedUrls(), QStringList{QStringLiteral("https://typed.example/two")});
    EXPECT_TRUE(collection().Changed);
    EXPECT_EQ(form->StatusPanelText(0), QStringLiteral("Folders : 1, Bookmarks : 1, Marked Bookmarks : 0"));

    command("mnuClearTypedURLs")->trigger();
    QStringList left;
    GetTypedURLs(left);
    EXPECT_TRUE(left.isEmpty()) << "the browser tool menu clears them";
}

TEST_F(LinkCollectionCommandsTest, ServiceShortcutsStartTheDesktopsOwnTools)
{
    // Stand-in programs on a PATH of their own; the desktop's own settings program wins.
    const QString bin = lhtest::currentHome().root() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    // Two settings programs and two terminals are present, so the targets below show a choice
    // between candidates. The files are empty and only need to exist and be executable, as
    // launches are recorded.
    for (const char* name : {"gnome-control-center", "systemsettings", "konsole", "xterm"}) {
        QFile file(bin + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("PATH", bin.toLocal8Bit());
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    command("mnuShowInternetOptions")->trigger();
    command("mnuOpenRegistry")->trigger();
    command("mnuOpenFolders")->trigger();
    command("mnuOpenOutlook")->trigger();
    // The environment belongs to the whole process, so PATH is put back before the checks.
    qputenv("PATH", path);
    qputenv("XDG_CURRENT_DESKTOP", desktop);

    QStringList targets;
    for (const auto& launch : launches.launches)
        targets.append(launch.target);
    EXPECT_EQ(targets, (QStringList{QStringLiteral("systemsettings"), QStringLiteral("konsole"),
                                    QUrl::fromLocalFile(ProgramFolder()).toString(), QStringLiteral("mailto:")}));
}

} // namespace

/*
 * Covers the step from a list of collected addresses to bookmarks: AppendCollectedLinks filters
 * the addresses, OfferLinks shows them in TfrmGetURLs, and ticked entries go into the selected
 * category. The fixture tests replace the user with a dialog hook and check the return value, the
 * notice and the collection. The last test drives the window alone, with its closeWindow and
 * openAddress callbacks replaced by recorders.
 */
#include "commands_fixture.h"

#include "dialogs/frm_get_urls.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/link_offer.h"
#include "settings/my_strings.h"
#include "support/recording_launcher.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

class LinkOfferTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        addCategory(3, -1, QStringLiteral("Reading"));
        addBookmark(5, 3, QStringLiteral("kept"));
        collection().Changed = false;
    }

    // Builds an offer with one source and no titles. The links pass through AppendCollectedLinks,
    // so refused addresses are already gone and the offer can end up empty.
    TLinkOffer offerOf(const QStringList& urls)
    {
        TLinkOffer offer;
        offer.Caption = QStringLiteral("Clipboard");
        AppendCollectedLinks(offer.Links, urls, QStringLiteral("Clipboard"));
        return offer;
    }

    // Picks bookmarks whose title equals their address, which is how an untitled link is stored.
    // This keeps the bookmark titled "kept" out of the result.
    QStringList urlsIn(int category)
    {
        QStringList urls;
        for (int i = 0; i < collection().Count(); ++i) {
            const TMyBookmarkItem& item = collection().Items(i);
            if (item.RootType != 0 && item.RootID == category && item.Title == item.URL)
                urls.append(item.URL);
        }
        return urls;
    }

    lhtest::RecordingLauncher launches;
};

TEST_F(LinkOfferTest, TickedEntriesBecomeBookmarksOfTheSelectedCategory)
{
    showCategory(3);
    TLinkOffer offer = offerOf({QStringLiteral("https://a.example/"), QStringLiteral("https://b.example/x"),
                                QStringLiteral("https://c.example/")});
    // Makes the check box visible; its state comes back through offer.StopMonitor, so the offer is
    // both input and output.
    offer.ShowStopMonitor = true;
    bool stopShown = false;
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        auto& urls = static_cast<TfrmGetURLs&>(dialog);
        stopShown = !urls.cStopClipboardMonitor->isHidden();
        urls.lbcItem->item(0)->setCheckState(Qt::Checked);
        // Entry 1 stays unticked, so b.example must be missing from the category and the count
        // must be 2 out of 3.
        urls.lbcItem->item(2)->setCheckState(Qt::Checked);
        urls.cStopClipboardMonitor->setChecked(true);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(OfferLinks(*form, offer), 2);
    EXPECT_TRUE(stopShown);
    EXPECT_TRUE(offer.StopMonitor) << "the check box's state goes back to the monitor";
    EXPECT_EQ(urlsIn(3), (QStringList{QStringLiteral("https://a.example/"), QStringLiteral("https://c.example/")}));
    // New bookmarks are appended, so the last item is the one made from c.example.
    const TMyBookmarkItem& added = collection().Items(collection().Count() - 1);
    EXPECT_EQ(added.Browser, QStringLiteral("0"));
    EXPECT_EQ(added.SiteStatus, -1);
    EXPECT_TRUE(added.CanOpen);
    EXPECT_TRUE(collection().Changed);
    // One bookmark from SetUp plus two new ones make three rows.
    EXPECT_EQ(form->pnItem->model()->rowCount(), 3) << "the list shows the new bookmarks";
    EXPECT_EQ(noticeTexts().last(), QStringLiteral("Added 2 bookmarks"));
}

TEST_F(LinkOfferTest, NothingIsAddedWithoutACategoryOrWhenClosed)
{
    TLinkOffer offer = offerOf({QStringLiteral("https://a.example/")});
    const auto tickAndAnswer = [](int answer) {
        // The answer is captured by value because the returned callback outlives this call.
        return [answer](QDialog& dialog) {
            static_cast<TfrmGetURLs&>(dialog).mnuSelectAllClick();
            return answer;
        };
    };
    showCategory(-1);
    {
        // Each hook lives in its own block, so it is gone before the next one is installed.
        TCommandDialogTestHook hook(tickAndAnswer(QDialog::Accepted));
        EXPECT_EQ(OfferLinks(*form, offer), 0);
    }
    EXPECT_EQ(noticeTexts().last(), StateText("No category is selected"));
    // With a category selected again, the rejected dialog is the only reason left for adding
    // nothing, even though all entries are ticked.
    showCategory(3);
    {
        TCommandDialogTestHook hook(tickAndAnswer(QDialog::Rejected));
        EXPECT_EQ(OfferLinks(*form, offer), 0);
    }
    EXPECT_TRUE(urlsIn(-1).isEmpty());
    EXPECT_TRUE(urlsIn(3).isEmpty());
    EXPECT_FALSE(collection().Changed);

    TLinkOffer empty = offerOf({QStringLiteral("javascript:alert(1)"), QStringLiteral("data:text/html,x")});
    TCommandDialogTestHook hook([](QDialog&) { return int(QDialog::Accepted); });
    // The result -1 means there was nothing to offer and no dialog appeared, whereas 0 means that
    // an offer added nothing.
    EXPECT_EQ(OfferLinks(*form, empty), -1) << "addresses the program would not open are not offered";
    EXPECT_EQ(hook.calls(), 0);
}

TEST(GetUrlsWindow, ListsEntriesOnAlternatingColoursAndOpensThroughTheFilter)
{
    TfrmGetURLs dialog;
    QList<TCollectedLink> links;
    // Of these four, about:blank and vbscript:x are dropped. The two that remain and the panel
    // entry appended next make the three rows expected below.
    AppendCollectedLinks(links, {QStringLiteral("https://a.example/"), QStringLiteral("about:blank"),
                                 QStringLiteral("vbscript:x"), QStringLiteral("ftp://b.example/")},
                         QStringLiteral("Firefox"));
    // The InternalPanel origin is what makes the close command available for this entry.
    links.append({QStringLiteral("https://panel.example/"), QStringLiteral("Internal browser"), TLinkOrigin::InternalPanel, QString()});
    dialog.SetLinks(links, QStringLiteral("Chromium could not be read and was skipped"));
    ASSERT_EQ(dialog.lbcItem->count(), 3);
    EXPECT_EQ(dialog.lbcItem->item(0)->background().color(), QColor(192, 255, 255));
    EXPECT_EQ(dialog.lbcItem->item(1)->background().color(), QColor(255, 255, 192));
    EXPECT_EQ(dialog.lbcItem->item(1)->toolTip(), QStringLiteral("Firefox"));
    EXPECT_TRUE(dialog.sbPanel->text().contains(QStringLiteral("Chromium could not be read")));
    EXPECT_TRUE(dialog.CheckedUrls().isEmpty()) << "entries start unticked";

    // Selecting a row and ticking it are separate states: the close and open commands work on
    // selected rows, while CheckedUrls reports ticks.
    dialog.lbcItem->item(1)->setSelected(true);
    EXPECT_FALSE(dialog.mnuCloseWindow->isEnabled()) << "an outside entry has no window to close";
    // Row 1 stays selected as well. One internal entry in a mixed selection is enough to enable
    // the command.
    dialog.lbcItem->item(2)->setSelected(true);
    EXPECT_TRUE(dialog.mnuCloseWindow->isEnabled());
    int closed = 0;
    dialog.closeWindow = [&](const TCollectedLink& link) {
        EXPECT_EQ(link.Origin, TLinkOrigin::InternalPanel);
        ++closed;
    };
    dialog.mnuCloseWindow->trigger();
    // Two rows are selected, but the callback runs once, since the ftp entry has no internal
    // window.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dialog.lbcItem->count(), 3) << "a closed window's entry stays listed";

    QStringList opened;
    dialog.openAddress = [&](const QString& address) { opened.append(address); };
    dialog.mnuOpenURL->trigger();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("ftp://b.example/"), QStringLiteral("https://panel.example/")}));
    // Despite its name this ticks the entries, as the three results of CheckedUrls show.
    dialog.mnuSelectAll->trigger();
    EXPECT_EQ(dialog.CheckedUrls().size(), 3);
    dialog.mnuUnselectAll->trigger();
    EXPECT_TRUE(dialog.CheckedUrls().isEmpty());
}

} // namespace

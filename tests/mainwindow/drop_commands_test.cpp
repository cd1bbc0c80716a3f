/*
 * Drives drops on the main window from the drag entering to the bookmarks stored, using Qt's own
 * drag and drop events. A command dialog hook plays the user in the window that offers the
 * addresses, and its return value stands for the user's answer. SetUp leaves category 3 shown with
 * one bookmark and the Changed flag cleared, so a later record or a set flag can be put down to
 * the drop. The last test works on the offering window alone, without a drop.
 */
#include "commands_fixture.h"

#include "dialogs/frm_item_ddin.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/drop_commands.h"
#include "support/fixture_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

namespace {

class DropCommandsTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        attach<TDropCommands>();
        addCategory(3, -1, QStringLiteral("Reading"));
        addBookmark(5, 3, QStringLiteral("kept"));
        showCategory(3);
        collection().Changed = false;
        folder = QDir(lhtest::currentHome().root()).filePath(QStringLiteral("shortcuts"));
        // Three files, two of them to be offered: b.URL has its extension in capitals and still
        // counts, while the javascript address in c.url must not turn up.
        lhtest::WriteFixtureFile(folder + QStringLiteral("/a.url"), "[InternetShortcut]\r\nURL=http://a.example/\r\n");
        lhtest::WriteFixtureFile(folder + QStringLiteral("/b.URL"), "[InternetShortcut]\r\nURL=https://b.example/p\r\n");
        lhtest::WriteFixtureFile(folder + QStringLiteral("/c.url"), "[InternetShortcut]\r\nURL=javascript:alert(1)\r\n");
    }

    // A real drag over the window and a drop; true when the window took the drag.
    bool dragAndDrop(const QMimeData& data)
    {
        const QPoint centre = form->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &enter);
        // Qt sends no drop to a widget that refused the drag, so the helper stops here as well.
        if (!enter.isAccepted())
            return false;
        // Both events keep only a pointer to `data`, so the caller's object has to live until this
        // helper returns. A temporary from folderDrop() does, since it lasts to the end of the
        // calling expression.
        QDropEvent drop(QPointF(centre), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &drop);
        // The window opens after the drop has returned to the drag's source.
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }

    std::unique_ptr<QMimeData> folderDrop() const
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(folder)});
        return data;
    }

    // Lists the addresses directly under `category` in collection order, with SetUp's bookmark
    // first, so tests can compare the whole list. Records with RootType 0 are passed over.
    QStringList addresses(int category)
    {
        QStringList urls;
        for (int i = 0; i < collection().Count(); ++i) {
            const TMyBookmarkItem& item = collection().Items(i);
            if (item.RootType != 0 && item.RootID == category)
                urls.append(item.URL);
        }
        return urls;
    }

    QString folder;
};

TEST_F(DropCommandsTest, DroppedFolderOffersItsShortcutsTickedAndAddsTheTickedOnes)
{
    QStringList shown;
    QString total;
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        auto& window = static_cast<TfrmItemDDin&>(dialog);
        for (int i = 0; i < window.lvcItem->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = window.lvcItem->topLevelItem(i);
            EXPECT_EQ(item->checkState(0), Qt::Checked);
            shown.append(item->text(0));
            EXPECT_TRUE(item->text(1).startsWith(folder));
        }
        total = window.sbPanel->text();
        // Only the first row loses its tick, so of the two addresses offered just the one at
        // b.example may reach the collection.
        window.lvcItem->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(dragAndDrop(*folderDrop()));
    EXPECT_EQ(hook.calls(), 1);
    EXPECT_EQ(shown, (QStringList{"http://a.example/", "https://b.example/p"}));
    EXPECT_EQ(total, QStringLiteral("Total : 2"));
    EXPECT_EQ(addresses(3), (QStringList{"http://example.org/5", "https://b.example/p"}));
    const TMyBookmarkItem& added = collection().Items(collection().Count() - 1);
    EXPECT_EQ(added.Title, added.URL);
    EXPECT_EQ(added.Browser, QStringLiteral("0"));
    EXPECT_EQ(added.SiteStatus, -1);
    EXPECT_TRUE(collection().Changed);
    EXPECT_EQ(form->pnItem->model()->rowCount(), 2) << "the list shows the new bookmark";
}

TEST_F(DropCommandsTest, CancelOrNothingTickedAddsNothing)
{
    // The first round ends with Rejected, the second with Accepted while no row is ticked. Each
    // round makes its own hook, so calls() is 1 both times.
    for (bool untickAll : {false, true}) {
        TCommandDialogTestHook hook([&](QDialog& dialog) {
            auto& window = static_cast<TfrmItemDDin&>(dialog);
            window.mnuUnselectallClick();
            return int(untickAll ? QDialog::Accepted : QDialog::Rejected);
        });
        dragAndDrop(*folderDrop());
        EXPECT_EQ(hook.calls(), 1);
        EXPECT_EQ(addresses(3), QStringList{"http://example.org/5"});
        EXPECT_FALSE(collection().Changed);
    }
}

TEST_F(DropCommandsTest, DropWithoutAddressesSaysSo)
{
    // The text inside is an address, but a .doc file is not searched for one. It lies beside the
    // shortcut folder, so that the two valid shortcuts stay out of this drop.
    lhtest::WriteFixtureFile(folder + QStringLiteral("/../letter.doc"), "http://doc.example/\n");
    TMessageBoxTestHook boxes;
    TCommandDialogTestHook hook([](QDialog&) { return int(QDialog::Accepted); });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("../letter.doc")))});
    dragAndDrop(data);
    EXPECT_EQ(hook.calls(), 0);
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().first().text, QStringLiteral("No links found"));
}

TEST_F(DropCommandsTest, BrowserLinkIsOfferedWithItsTitle)
{
    QStringList sources;
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        auto& window = static_cast<TfrmItemDDin&>(dialog);
        sources.append(window.lvcItem->topLevelItem(0)->text(1));
        return int(QDialog::Accepted);
    });
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://news.example/story")), QUrl(QStringLiteral("javascript:void(0)"))});
    // This format holds the address, a line feed and the title in UTF-16. The 34 characters here
    // take two bytes each, hence 68 bytes, and the QByteArray copies them out of `moz`.
    const QString moz = QStringLiteral("https://news.example/story\nA story");
    data.setData(QStringLiteral("text/x-moz-url"), QByteArray(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2));
    EXPECT_TRUE(dragAndDrop(data));
    EXPECT_EQ(sources, QStringList{"A story"});
    EXPECT_EQ(addresses(3), (QStringList{"http://example.org/5", "https://news.example/story"}));
}

TEST_F(DropCommandsTest, LockedCollectionOrNoCategoryTakesNothing)
{
    TCommandDialogTestHook hook([](QDialog&) { return int(QDialog::Accepted); });
    form->Commands->isLocked = [] { return true; };
    EXPECT_FALSE(dragAndDrop(*folderDrop())) << "the drag is refused while locked";
    // dragAndDrop stops at a refused drag, so DropData is called directly to show that the lock
    // holds there too.
    form->findChild<TDropCommands*>()->DropData(*folderDrop());
    form->Commands->isLocked = {};
    showCategory(-1);
    dragAndDrop(*folderDrop());
    EXPECT_EQ(hook.calls(), 0);
    EXPECT_EQ(collection().Count(), 2);
    EXPECT_FALSE(collection().Changed);
    EXPECT_TRUE(noticeTexts().join('\n').contains(QStringLiteral("No category is selected")));
}

TEST_F(DropCommandsTest, DropWindowMenuTicksUnticksAndFlips)
{
    TfrmItemDDin window;
    // Fill ticks both rows. With the first one unticked, flipping gives ticked and unticked, so
    // only the first address remains.
    window.Fill({{QStringLiteral("http://1.example/"), {}}, {QStringLiteral("http://2.example/"), {}}});
    window.lvcItem->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    window.mnuInverseselection->trigger();
    EXPECT_EQ(window.TickedUrls(), QStringList{"http://1.example/"});
    window.mnuSelectall->trigger();
    EXPECT_EQ(window.TickedUrls().size(), 2);
    window.mnuUnselectall->trigger();
    EXPECT_TRUE(window.TickedUrls().isEmpty());
    EXPECT_EQ(window.mnuInverseselection->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+I")));
}

} // namespace

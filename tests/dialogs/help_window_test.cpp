/*
 * Opens help topics and inspects the resulting window through the text browser inside it.
 * ShowHelpTopic attaches the window to the owner widget it is given, which is how the tests find
 * it again and why it goes away with that owner. The last test reaches the same code through the
 * help button of the bookmark dialog.
 */
#include "dialogs/help_window.h"

#include "dialogs/frm_item.h"
#include "dialogs/frm_item_fixture.h"
#include "platform/app_paths.h"

#include <QDialog>
#include <QFileInfo>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Searches the owner's whole subtree by object name and gives null while no help window exists, so
// callers assert the result before using it.
QTextBrowser* HelpBrowserOf(QWidget* owner)
{
    return owner->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
}

TEST(HelpWindow, EveryTopicTheProgramOpensHasATitledPage)
{
    const QString folder = ShippedResourceFolder(QStringLiteral("help"));
    ASSERT_FALSE(folder.isEmpty());
    QWidget owner;
    for (int topic : {1001, 1002, 1003, 1004, 1005, 1006}) {
        SCOPED_TRACE(topic);
        ShowHelpTopic(topic, &owner);
        QTextBrowser* browser = HelpBrowserOf(&owner);
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(QFileInfo(browser->source().toLocalFile()).fileName(), QString::number(topic) + ".html");
        EXPECT_FALSE(browser->documentTitle().isEmpty());
        // The window title is taken from the page's own HTML title, so a page without one would
        // leave the window unnamed.
        EXPECT_EQ(browser->window()->windowTitle(), browser->documentTitle());
        EXPECT_TRUE(browser->window()->isVisible());
        // One window per owner, reused from topic to topic.
        EXPECT_EQ(owner.findChildren<QTextBrowser*>().size(), 1);
    }
}

TEST(HelpWindow, AnUnknownTopicShowsTheContents)
{
    QWidget owner;
    // No page belongs to 4242, so the window falls back to index.html instead of staying blank.
    ShowHelpTopic(4242, &owner);
    QTextBrowser* browser = HelpBrowserOf(&owner);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(QFileInfo(browser->source().toLocalFile()).fileName(), QStringLiteral("index.html"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Bookmark properties")));
}

TEST(HelpWindow, TheBookmarkDialogsHelpButtonOpensItsTopicBesideIt)
{
    TfrmItem dialog;
    dialog.show();
    dialog.TntSpeedButton1->click();
    QTextBrowser* browser = HelpBrowserOf(&dialog);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(QFileInfo(browser->source().toLocalFile()).fileName(), QStringLiteral("1002.html"));
    // A child window of the modal dialog, so the dialog does not block it.
    EXPECT_TRUE(browser->window()->isWindow());
    EXPECT_EQ(browser->window()->parentWidget(), &dialog);
}

} // namespace

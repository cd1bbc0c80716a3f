/*
 * Triggers the help commands through the window's own actions and checks what the user gets: a
 * page in the help browser, a message box, or text on the clipboard with a notice. The recorder
 * and the message box hook are created before the trigger, so that they see what the command does.
 */
#include "commands_fixture.h"

#include "dialogs/message_box.h"
#include "support/recording_launcher.h"
#include "platform/app_paths.h"
#include "product_version.h"
#include "system/handover_request.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>

namespace {

using HelpCommandsTest = lhtest::CommandsFixture;

// The project has no web site or mailbox: both commands show shipped help pages and hand
// nothing to the desktop.
TEST_F(HelpCommandsTest, HomePageAndBugReportShowTheShippedHelpPages)
{
    const struct {
        const char* command;
        const char* page;
        const char* mentions;
    } cases[] = {{"mnuHomepage", "index.html", "About and support"},
                 {"mnuBagreport", "support.html", "Reporting a problem"}};
    // One recorder spans both cases, so the check after the loop covers the two commands together.
    lhtest::RecordingLauncher launches;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        command(c.command)->trigger();
        auto* browser = form->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(QFileInfo(browser->source().toLocalFile()).fileName(), QString::fromLatin1(c.page));
        EXPECT_TRUE(browser->toPlainText().contains(QString::fromLatin1(c.mentions)));
    }
    EXPECT_TRUE(launches.launches.isEmpty());
}

TEST_F(HelpCommandsTest, AboutBoxNamesTheVersionAndNoMadeUpAddress)
{
    // The ampersand marks a menu shortcut; the caption expected below is the same text without it.
    command("mnuAbout")->setText(QStringLiteral("&About"));
    TMessageBoxTestHook boxes;
    command("mnuAbout")->trigger();
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests()[0].caption, QStringLiteral("About"));
    EXPECT_TRUE(boxes.requests()[0].text.startsWith(QString::fromLatin1(kProductLine)));
    EXPECT_FALSE(boxes.requests()[0].text.contains(QStringLiteral("example.org")));
}

TEST_F(HelpCommandsTest, BrowserButtonGoesToTheClipboardAsItsHelpPageShowsIt)
{
    // Clearing first proves that the text found afterwards was put there by the command.
    QApplication::clipboard()->clear();
    command("mnuCopythebrowserbutton")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(kBrowserButton));
    EXPECT_TRUE(noticeTexts().join(u'\n').contains(QStringLiteral("The browser button is on the clipboard")));

    QFile page(ShippedResourceFolder(QStringLiteral("help")) + QStringLiteral("browser.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // HTML source writes an ampersand as an entity, so it is turned back into the plain character
    // before the page is searched for the constant.
    const QString html = QString::fromUtf8(page.readAll()).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    EXPECT_TRUE(html.contains(QString::fromLatin1(kBrowserButton)));
}

} // namespace

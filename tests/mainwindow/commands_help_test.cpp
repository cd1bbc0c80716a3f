#include "commands_fixture.h"

#include "dialogs/message_box.h"
#include "mainwindow/open_bookmark_launch.h"
#include "settings/product_info.h"

namespace {

using HelpCommandsTest = lhtest::CommandsFixture;

TEST_F(HelpCommandsTest, BugReportUsesTheMailProgramElseAMailtoAddress)
{
    const QString address = QString::fromLatin1(kSupportAddress);
    TDesktopLaunchTestHook hook;
    command("mnuBagreport")->trigger();
    ASSERT_EQ(hook.launches.size(), 1);
    EXPECT_EQ(hook.launches[0].kind, TDesktopLaunch::Program);
    EXPECT_EQ(hook.launches[0].target, QStringLiteral("xdg-email"));
    EXPECT_EQ(hook.launches[0].arguments,
              (QStringList{QStringLiteral("--subject"), QStringLiteral("TW Linkhoard bug report!"), address}));

    hook.launches.clear();
    hook.programsStart = false;
    command("mnuBagreport")->trigger();
    ASSERT_EQ(hook.launches.size(), 2);
    EXPECT_EQ(hook.launches[1].kind, TDesktopLaunch::DesktopUrl);
    const QUrl mail(hook.launches[1].target);
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), address);
    EXPECT_EQ(mail.query(QUrl::FullyDecoded), QStringLiteral("subject=TW Linkhoard bug report!"));
}

TEST_F(HelpCommandsTest, HomePageAndAboutBox)
{
    TDesktopLaunchTestHook launches;
    command("mnuHomepage")->trigger();
    ASSERT_EQ(launches.launches.size(), 1);
    EXPECT_EQ(launches.launches[0].target, QString::fromLatin1(kProductHomePage));

    command("mnuAbout")->setText(QStringLiteral("&About"));
    TMessageBoxTestHook boxes;
    command("mnuAbout")->trigger();
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests()[0].caption, QStringLiteral("About"));
    EXPECT_TRUE(boxes.requests()[0].text.contains(QString::fromLatin1(kProductVersion)));
}

} // namespace

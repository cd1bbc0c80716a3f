/*
 * Checks how a browser command line becomes a program and an argument list, and which addresses
 * may go to a browser at all. A command comes either from the user's text through
 * ParseBrowserCommand or from a desktop entry's Exec line through CommandFromDesktopExec.
 * BrowserArguments then puts the address into the result of either one.
 */
#include "platform/browser_command.h"

#include <gtest/gtest.h>

TEST(BrowserCommand, AddressStaysOneArgument)
{
    // The space, semicolon, dollar sign and quotes would split or run something if a shell saw
    // them, so they show that the address is placed after the command has been split.
    const QString address = QStringLiteral("http://x.example/a b;$(touch pwned)&c='1'");
    const struct {
        const char* command;
        // Where the command has no %s, the address is added as the last argument. Quotes keep a
        // program path with spaces in one piece and are then dropped.
        QStringList arguments;
    } cases[] = {
        {"browser", {address}},
        {"browser --new-window %s", {"--new-window", address}},
        {"browser --url=%s --private", {"--url=" + address, "--private"}},
        {"\"/opt/My Browser/run\" -x", {"-x", address}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserArguments(ParseBrowserCommand(QString::fromUtf8(c.command)), address), c.arguments) << c.command;
    EXPECT_EQ(ParseBrowserCommand("\"/opt/My Browser/run\" -x").Program, QStringLiteral("/opt/My Browser/run"));
    EXPECT_TRUE(ParseBrowserCommand("   ").isEmpty());
}

TEST(BrowserCommand, DesktopExecFieldCodes)
{
    // The codes %u, %U, %f and %F mark the place of the address, %i, %c and %k vanish, and %%
    // becomes a single percent sign. The firefox row gains --new-window although its Exec line
    // lacks it; the chromium row has its own and does not get a second one.
    const struct {
        const char* exec;
        const char* program;
        QStringList arguments;
    } cases[] = {
        {"firefox %u", "firefox", {"--new-window", "%s"}},
        {"/usr/bin/chromium --new-window %U", "/usr/bin/chromium", {"--new-window", "%s"}},
        {"otherbrowser --flag %i %c %k %F", "otherbrowser", {"--flag", "%s"}},
        {"\"/opt/My Browser/run\" 100%% %f", "/opt/My Browser/run", {"100%", "%s"}},
        {"plainbrowser", "plainbrowser", {"%s"}}, // the address goes last
    };
    for (const auto& c : cases) {
        const TBrowserCommand command = CommandFromDesktopExec(QString::fromUtf8(c.exec));
        EXPECT_EQ(command.Program, QString::fromUtf8(c.program)) << c.exec;
        // The mark as the address shows where the address goes.
        EXPECT_EQ(BrowserArguments(command, "%s"), c.arguments) << c.exec;
    }
    // The desktop's default browser opens a page in its usual way, a new window only when asked.
    EXPECT_EQ(BrowserArguments(CommandFromDesktopExec("firefox %u"), "a", TBrowserWindow::Default), QStringList{"a"});
    // Here the option is written in the Exec line itself, so it stays even when no new window is
    // asked for.
    EXPECT_EQ(BrowserArguments(CommandFromDesktopExec("chromium --new-window %U"), "a", TBrowserWindow::Default),
              (QStringList{"--new-window", "a"}));
}

TEST(BrowserCommand, OnlyAddressesMeantForABrowser)
{
    // A leading dash would be read as an option by the browser. The part before the colon in
    // localhost:8080 and C:\pages looks like a scheme, yet both must pass while javascript: and
    // data: must not.
    const struct {
        const char* address;
        bool browsable;
    } cases[] = {
        {"http://example.com/", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"ftp://files.example.com/", true},
        {"file:///home/user/page.html", true},
        {"about:blank", true},
        {"www.example.com", true},
        {"localhost:8080/admin", true},
        {"C:\\pages\\index.htm", true},
        {"--remote-debugging-port=9222", false},
        {"-private", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"http://example.com/\nsecond", false},
        {"   ", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBrowsableAddress(QString::fromUtf8(c.address)), c.browsable) << c.address;
}

/*
 * Checks which addresses are handed to the desktop and in what form, and how a mail is started.
 * RecordingLauncher stands in for the desktop: it notes each launch in order instead of carrying
 * it out, so the tests read the outcome from its list. Refusal shows as a false result with
 * nothing launched.
 */
#include "platform/desktop_launcher.h"
#include "support/recording_launcher.h"

#include <gtest/gtest.h>

namespace {

using lhtest::RecordingLauncher;

TEST(DesktopLauncher, OnlySafeAddressesReachTheDesktop)
{
    const struct {
        const char* address;
        const char* handedOn; // nullptr: refused
    } cases[] = {
        {"  http://example.org/a b ", "http://example.org/a b"},
        {"https://example.org/", "https://example.org/"},
        {"ftp://example.org/f", "ftp://example.org/f"},
        {"about:blank", "about:blank"},
        {"example.org/page", "http://example.org/page"},
        {"localhost:8080", "http://localhost:8080"},
        {"/etc/hosts", "file:///etc/hosts"},
        {"javascript:alert(1)", nullptr},
        {"JavaScript:alert(1)", nullptr},
        {"data:text/html,<script>x</script>", nullptr},
        {"vbscript:x", nullptr},
        {"mailto:someone@example.org", nullptr},
        {"-new-instance", nullptr},
        {"--help", nullptr},
        {"http://example.org/\nhttp://evil/", nullptr},
        {"   ", nullptr},
    };
    // A fresh recorder and report list for each row keep the counts below independent of earlier
    // rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const QString address = QString::fromLatin1(c.address);
        RecordingLauncher desktop;
        QStringList reports;
        const auto report = [&reports](const QString& failure) { reports.append(failure); };
        const bool opened = OpenAddress(desktop, address, TBrowserWindow::Default, nullptr, report);
        const bool window = OpenAddress(desktop, address, TBrowserWindow::New, nullptr, report);
        // A refused address gives an empty QUrl, whose text is the empty string.
        EXPECT_EQ(OpenableUrl(address).toString().toStdString(), c.handedOn ? c.handedOn : "");
        if (!c.handedOn) {
            EXPECT_FALSE(opened);
            EXPECT_FALSE(window);
            EXPECT_TRUE(desktop.launches.isEmpty());
            // A refusal is told by the return value alone; the report callback is not called for
            // it.
            EXPECT_TRUE(reports.isEmpty());
            continue;
        }
        EXPECT_TRUE(opened);
        EXPECT_TRUE(window);
        // An empty report means that the launch succeeded, one for each of the two calls.
        EXPECT_EQ(reports, (QStringList{QString(), QString()}));
        ASSERT_EQ(desktop.launches.size(), 2);
        EXPECT_EQ(desktop.launches[0].kind, RecordingLauncher::Launch::Url);
        EXPECT_EQ(desktop.launches[0].target.toStdString(), c.handedOn);
        EXPECT_EQ(desktop.launches[1].kind, RecordingLauncher::Launch::NewWindow);
        EXPECT_EQ(desktop.launches[1].target.toStdString(), address.trimmed().toStdString());
    }
}

TEST(DesktopLauncher, MailGoesToTheMailProgramElseToAMailtoAddress)
{
    RecordingLauncher desktop;
    const QString subject = QStringLiteral("Bug & report?");
    EXPECT_TRUE(ComposeMail(desktop, QStringLiteral("help@example.org"), subject));
    ASSERT_EQ(desktop.launches.size(), 1);
    EXPECT_EQ(desktop.launches[0].target, QStringLiteral("xdg-email"));
    EXPECT_EQ(desktop.launches[0].arguments,
              (QStringList{QStringLiteral("--subject"), subject, QStringLiteral("help@example.org")}));

    desktop.launches.clear();
    // From here on the recorder acts as if programs cannot be started. It still notes the attempt,
    // so entry 0 is the mail program and entry 1 the mailto address.
    desktop.programsStart = false;
    EXPECT_TRUE(ComposeMail(desktop, QStringLiteral("help@example.org"), subject));
    ASSERT_EQ(desktop.launches.size(), 2);
    const QUrl mail(desktop.launches[1].target);
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("help@example.org"));
    // The subject holds spaces, an ampersand and a question mark, so the query is compared in
    // decoded form.
    EXPECT_EQ(mail.query(QUrl::FullyDecoded), QStringLiteral("subject=") + subject);
}

} // namespace

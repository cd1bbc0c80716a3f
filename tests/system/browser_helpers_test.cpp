/*
 * Tests how a browser is found and started, using a shell script in the isolated home as the
 * browser. The script leaves its arguments in a file, and receivedArguments waits for that file
 * and splits it into lines. The tests go through the sources of a browser command: the BROWSER
 * variable, the override and the desktop's default. They also check that a missing browser or a
 * refused address throws.
 */
#include "system/browser_helpers.h"

#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

// A stand-in browser: answers --version, otherwise writes its arguments one per line.
class FakeBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedBrowser = qgetenv("BROWSER");
        // qgetenv gives an empty array both for an unset and for an empty variable, so this flag
        // is what lets TearDown restore the right one.
        m_hadBrowser = qEnvironmentVariableIsSet("BROWSER");
        qunsetenv("BROWSER");
        // The override outlives a test object, so it is cleared both here and in TearDown.
        SetBrowserCommandOverride({});
        const QDir root(lhtest::currentHome().root());
        m_argsFile = root.filePath("args.txt");
        m_script = root.filePath("fake-browser");
        // The arguments go to a .tmp file that is then renamed, so the awaited file appears
        // complete. The version answer has a second line, \"more\", to show that only the first
        // one is reported.
        writeScript(m_script, QStringLiteral("#!/bin/sh\n"
                                             "if [ \"$1\" = --version ]; then echo 'Fake Browser 1.2.3'; echo more; exit 0; fi\n"
                                             "printf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                                  .arg(m_argsFile));
    }

    void TearDown() override
    {
        SetBrowserCommandOverride({});
        if (m_hadBrowser)
            qputenv("BROWSER", m_savedBrowser);
        else
            qunsetenv("BROWSER");
    }

    static void writeScript(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        // The script is started as a program, so it needs the owner's execute right.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The arguments the fake browser received, waiting a little for it to run.
    QStringList receivedArguments() const
    {
        QDeadlineTimer deadline(5000);
        while (!QFile::exists(m_argsFile) && !deadline.hasExpired())
            QThread::msleep(20);
        QFile file(m_argsFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        // The line end after the last argument leaves an empty piece after the split; it is no
        // argument.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QString m_script;
    QString m_argsFile;
    QByteArray m_savedBrowser;
    bool m_hadBrowser = false;
};

} // namespace

TEST_F(FakeBrowserTest, OpensTheAddressWithTheBrowserVariable)
{
    // The variable holds a list parted by colons; the first entry doesn't exist, so the second
    // must be taken.
    qputenv("BROWSER", ("/no/such/browser:" + m_script).toUtf8());
    EXPECT_EQ(GetBrowserPath(), m_script);
    // A shell would split this at the blank and the semicolon and run the part in $(...). It has
    // to arrive as one unchanged argument.
    const QString address = QStringLiteral("http://x.example/a b;$(touch pwned)");
    OpenInNewBrowser(address);
    EXPECT_EQ(receivedArguments(), QStringList{address});
    EXPECT_FALSE(QFile::exists(QDir(lhtest::currentHome().root()).filePath("pwned")));
    EXPECT_EQ(GetBrowserVersion(), QStringLiteral("Fake Browser 1.2.3"));
}

TEST_F(FakeBrowserTest, OverrideWinsOverTheVariable)
{
    qputenv("BROWSER", "/no/such/browser");
    // The address takes the place of %s, and the option before it stays an argument of its own.
    SetBrowserCommandOverride(m_script + " --new-window %s");
    OpenInNewBrowser(QStringLiteral("https://example.com/"));
    EXPECT_EQ(receivedArguments(), (QStringList{"--new-window", "https://example.com/"}));
}

TEST_F(FakeBrowserTest, DesktopDefaultBrowser)
{
    const lhtest::IsolatedHome& home = lhtest::currentHome();
    QDir(home.dataHome()).mkpath("applications");
    QFile desktop(home.dataHome() + "/applications/fake-browser.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
    // The action group has an Exec line too; a reader that ignored group headers could pick up
    // \"wrong\" from it.
    desktop.write(("[Desktop Entry]\nType=Application\nName=Fake\nExec=" + m_script
                   + " --flag %u\n[Desktop Action new]\nExec=wrong %u\n").toUtf8());
    desktop.close();
    QFile mimeApps(home.configHome() + "/mimeapps.list");
    ASSERT_TRUE(mimeApps.open(QIODevice::WriteOnly));
    // missing.desktop has no file behind it, so the search must go on to the second name in the
    // list.
    mimeApps.write("[Default Applications]\nx-scheme-handler/http=missing.desktop;fake-browser.desktop;\n");
    mimeApps.close();

    EXPECT_EQ(GetBrowserPath(), m_script);
    OpenInNewBrowser(QStringLiteral("http://example.com/"));
    EXPECT_EQ(receivedArguments(), (QStringList{"--flag", "http://example.com/"}));
}

TEST_F(FakeBrowserTest, NoBrowserOrRefusedAddressThrows)
{
    qputenv("BROWSER", "/no/such/browser");
    EXPECT_THROW(GetBrowserPath(), EBrowserError);
    EXPECT_THROW(OpenInNewBrowser(QStringLiteral("http://example.com/")), EBrowserError);
    // Unlike the two calls above, asking for the version without a browser gives empty text and
    // doesn't throw.
    EXPECT_EQ(GetBrowserVersion(), QString());

    qputenv("BROWSER", m_script.toUtf8());
    // The browser can be started now, so the address itself must cause the throw: a leading dash
    // would be read as an option, and javascript: is no web address.
    EXPECT_THROW(OpenInNewBrowser(QStringLiteral("--headless")), EBrowserError);
    EXPECT_THROW(OpenInNewBrowser(QStringLiteral("javascript:alert(1)")), EBrowserError);
    // Gives a browser started by mistake time to write its file before the check.
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(m_argsFile));
}

TEST(RequestBrowserWindowInfo, NoConversationGivesEmptyText)
{
    for (const char* service : {"Netscape", "IExplore", "opWindow"})
        EXPECT_EQ(RequestBrowserWindowInfo(QString::fromUtf8(service)), QString());
}

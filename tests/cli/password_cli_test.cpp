/*
 * Runs the command-line program against small databases and checks its exit codes, its messages
 * and what the files open with afterwards. The databases are written in-process through
 * TMyBookmark, and OpenWith reads them back the same way, so the results are judged by the store
 * code and not by the program's own reports. Passwords reach the program through text files, the
 * LINKHOARD_PASSWORD variable or a pseudo-terminal. Each test clears that variable first, because
 * it belongs to the whole process and could stand in for a missing password.
 */
#include "store/database_key.h"
#include "store/my_bookmark.h"
#include "store/password_text.h"
#include "store/sealed_file.h"

#include "support/cli_runner.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using lhtest::CliResult;
using lhtest::PathInHome;
using lhtest::RunCli;

const QString kKey = QString::fromLatin1(kDefaultDatabaseKey);

// A category with one bookmark, sealed with the password at the least derivation cost.
QString SealedDatabase(const QString& name, const char* password)
{
    TMyBookmark bookmarks;
    TMyBookmarkItem& category = bookmarks.Add();
    category.ID = 3;
    category.RootID = -1;
    category.Title = QStringLiteral("Vault");
    TMyBookmarkItem& bookmark = bookmarks.Add();
    bookmark.ID = 5;
    bookmark.RootType = 1;
    bookmark.RootID = 3;
    bookmark.Title = QStringLiteral("Hidden page");
    // Without a password no FileKey is set and the file is written unsealed, which is where the
    // set test starts.
    if (password)
        bookmarks.FileKey = TFileKey::Create(TPassword::FromUtf8(password), {1, 8192});
    const QString path = PathInHome(name);
    bookmarks.SaveToFile(path, kKey, path);
    return path;
}

QString TextFile(const QString& name, const QByteArray& text)
{
    // The QFile is flushed and closed when it goes out of scope, so a program started next reads
    // the whole text. It is opened without the Text flag, so "\r\n" reaches the disk unchanged.
    const QString path = PathInHome(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// Loads into a fresh object, so the status depends on the file and the password alone. A null
// password takes the overload without one, which is how NeedsPassword can be told from
// BadPassword.
TLoadStatus OpenWith(const QString& path, const char* password)
{
    TMyBookmark bookmarks;
    return password ? bookmarks.LoadFromFile(path, kKey, TPassword::FromUtf8(password))
                    : bookmarks.LoadFromFile(path, kKey);
}

// Sets an environment variable for one scope.
class TScopedVariable {
public:
    TScopedVariable(const char* name, const char* value)
        : m_name(name)
    {
        setenv(name, value, 1);
    }
    // Unsets the name instead of restoring an earlier value. The name is held as a pointer, so it
    // must outlive the object, as a literal does.
    ~TScopedVariable() { unsetenv(m_name); }

private:
    const char* m_name;
};

// Runs linkhoard-cli on a terminal of its own: waits for the prompt, types the line, and
// returns everything the terminal showed.
CliResult RunOnTerminal(const QStringList& arguments, const QByteArray& prompt, const QByteArray& typed)
{
    std::vector<std::string> words{LH_BINARY_DIR "/linkhoard-cli"};
    for (const QString& argument : arguments)
        words.push_back(argument.toStdString());
    // These pointers lead into the strings of words, so that vector must be complete before they
    // are taken and stay unchanged until execv.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    CliResult result;
    int terminal = -1;
    // The child gets the new terminal as its stdin, stdout and stderr, so prompts and error
    // messages both end up in result.out and result.err stays empty.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0)
        return result;
    if (child == 0) {
        // execv returns only on failure. _exit then ends the copy of the test process without
        // running its exit handlers or flushing its buffers a second time.
        execv(argv[0], argv.data());
        _exit(127);
    }
    QElapsedTimer clock;
    clock.start();
    bool typedIt = false;
    while (clock.elapsed() < 30000) {
        // Polling in slices of 200 ms lets the 30 second limit take effect even when the child
        // prints nothing.
        pollfd wait{terminal, POLLIN, 0};
        if (poll(&wait, 1, 200) <= 0)
            continue;
        char buffer[4096];
        const ssize_t count = read(terminal, buffer, sizeof buffer);
        // On Linux the read fails with EIO once the other side is closed, so a negative count is a
        // normal end here too.
        if (count <= 0)
            break; // the child closed the terminal
        result.out.append(buffer, count);
        // The search covers everything received so far, since a prompt may arrive split over two
        // reads. The flag keeps the line from being typed again when later output comes in.
        if (!typedIt && result.out.contains(prompt)) {
            typedIt = true;
            (void)!write(terminal, typed.constData(), size_t(typed.size()));
        }
    }
    // Closing comes before waiting: it hangs up the terminal, so a child still waiting for input
    // after the time limit is not left there while waitpid blocks.
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace

TEST(PasswordCli, ASealedDatabaseTakesItsPasswordInEachOfTheThreeWays)
{
    unsetenv("LINKHOARD_PASSWORD");
    const QString path = SealedDatabase(QStringLiteral("sealed.dat"), "Secret1");

    CliResult result = RunCli({"dump", path});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("the database is encrypted with a password")) << result.err.constData();
    EXPECT_FALSE(result.out.contains("Hidden page"));

    // Only the first line counts as the password, without its line ending: "Secret1\r\nnot this\n"
    // gives "Secret1".
    result = RunCli({"dump", "--password-file", TextFile(QStringLiteral("pw.txt"), "Secret1\r\nnot this\n"), path});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_TRUE(result.out.contains("Hidden page"));
    EXPECT_FALSE(result.out.contains("Secret1"));

    // Differs from the real password only in the case of its first letter.
    result = RunCli({"stats", "--password-file", TextFile(QStringLiteral("wrong.txt"), "secret1"), path});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("the file is damaged or the password is wrong")) << result.err.constData();

    {
        // The inner scope removes the variable again, so the terminal run below has to ask.
        TScopedVariable variable("LINKHOARD_PASSWORD", "Secret1");
        result = RunCli({"stats", path});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        EXPECT_TRUE(result.out.startsWith("Folders : 1, Bookmarks : 1,")) << result.out.constData();
    }

    // The prompt carries the bare file name, although the program was given the full path.
    result = RunOnTerminal({"stats", path}, "Password for sealed.dat: ", "Secret1\n");
    EXPECT_EQ(result.exitCode, 0) << result.out.constData();
    EXPECT_TRUE(result.out.contains("Folders : 1, Bookmarks : 1")) << result.out.constData();
    EXPECT_FALSE(result.out.contains("Secret1")) << "the typed password is not echoed";
}

TEST(PasswordCli, SetChangeAndRemoveNeedTheCurrentPassword)
{
    unsetenv("LINKHOARD_PASSWORD");
    const QString path = SealedDatabase(QStringLiteral("db.dat"), nullptr);
    const QString first = TextFile(QStringLiteral("first.txt"), "first one\n");
    const QString second = TextFile(QStringLiteral("second.txt"), "second one\n");
    const QStringList quick{"--argon2-memory", "1", "--argon2-passes", "1"};

    CliResult result = RunCli(QStringList{"password", "set", path, "--new-password-file", first} + quick);
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_TRUE(IsSealedFile(path));
    EXPECT_EQ(OpenWith(path, "first one"), TLoadStatus::Loaded);

    // The current password given here is the right one, so the refusal comes from the command
    // itself.
    result = RunCli(QStringList{"password", "set", path, "--password-file", first, "--new-password-file", second});
    EXPECT_EQ(result.exitCode, 1) << "set does not replace a password";

    // Keeps the sealed bytes, to show below that a refused change leaves the file exactly as it
    // was.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    result = RunCli(QStringList{"password", "change", path, "--password-file", second, "--new-password-file", second} + quick);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("the password is wrong")) << result.err.constData();
    QFile unchanged(path);
    ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
    EXPECT_EQ(unchanged.readAll(), before);

    result = RunCli(QStringList{"password", "change", path, "--password-file", first, "--new-password-file", second} + quick);
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_EQ(OpenWith(path, "first one"), TLoadStatus::BadPassword);
    EXPECT_EQ(OpenWith(path, "second one"), TLoadStatus::Loaded);

    // Importing into it keeps it sealed with the same password.
    result = RunCli({"import", "netscape", lhtest::dataFile(QStringLiteral("netscape_quirks.htm")), path});
    // Importing has to read the existing database first, so it fails without the password, just as
    // dump does.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("the database is encrypted with a password"));
    result = RunCli({"import", "netscape", lhtest::dataFile(QStringLiteral("netscape_quirks.htm")), path,
                     "--password-file", second});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_EQ(OpenWith(path, "second one"), TLoadStatus::Loaded);

    result = RunCli({"password", "remove", path, "--password-file", second});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_FALSE(IsSealedFile(path));
    // Loading with no password at all shows that the content is readable again, beyond the seal
    // being gone.
    EXPECT_EQ(OpenWith(path, nullptr), TLoadStatus::Loaded);
    EXPECT_EQ(RunCli({"password", "remove", path}).exitCode, 1) << "nothing to remove";
}

TEST(PasswordCli, AFileOfTheOlderFormIsSealedWithItsPasswordWhenWritten)
{
    unsetenv("LINKHOARD_PASSWORD");
    const QString path = PathInHome(QStringLiteral("older.dat"));
    {
        // Setting CollectionPassword but no FileKey gives the older form: the password is stored
        // as data and the file opens without one, as the dump below shows.
        TMyBookmark older;
        older.Add().Title = QStringLiteral("Kept");
        older.CollectionPassword = QStringLiteral("Old Secret");
        older.SaveToFile(path, kKey, path);
    }
    const CliResult dumped = RunCli({"dump", path});
    EXPECT_EQ(dumped.exitCode, 0);
    EXPECT_FALSE(dumped.out.contains("Old Secret")) << "dump shows no password";

    const QString copy = PathInHome(QStringLiteral("copy.dat"));
    const CliResult result = RunCli({"resave", path, copy});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_TRUE(IsSealedFile(copy));
    // The stored password has become the sealing one: without it the copy asks, and with it the
    // copy loads.
    EXPECT_EQ(OpenWith(copy, nullptr), TLoadStatus::NeedsPassword);
    EXPECT_EQ(OpenWith(copy, "Old Secret"), TLoadStatus::Loaded);
}

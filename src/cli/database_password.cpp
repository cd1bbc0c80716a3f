/*
 * Finds the password of a sealed database and loads the database with it. The sources are tried in
 * a fixed order, and the first one present wins, even if its password turns out to be wrong. Text
 * from all of them passes through FirstLine, which cuts it, wipes the raw bytes and makes the
 * TPassword.
 */
#include "cli/database_password.h"

#include "cli/cli_command.h"
#include "store/store_error.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace {

const QString kPasswordFile = QStringLiteral("password-file");

// The first line of the bytes (without its CR), the rest wiped.
TPassword FirstLine(QByteArray& bytes)
{
    // For "abc\r\nxyz" the newline is at 4 and the CR before it moves the end to 3, which leaves
    // "abc". Without a newline the whole text counts.
    qsizetype end = bytes.indexOf('\n');
    if (end < 0)
        end = bytes.size();
    if (end > 0 && bytes.at(end - 1) == '\r')
        --end;
    QString text = QString::fromUtf8(bytes.constData(), end);
    // The text has been copied out by now, so the caller's buffer can be cleared.
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    return TPassword::FromEntry(text);
}

} // namespace

QCommandLineOption PasswordFileOption()
{
    return QCommandLineOption(kPasswordFile,
                              QStringLiteral("The database password is the first line of FILE (else the variable "
                                             "LINKHOARD_PASSWORD, else it is asked on the terminal)."),
                              QStringLiteral("FILE"));
}

std::optional<TPassword> AskOnTerminal(const QString& prompt)
{
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    // Echo goes off before the prompt shows, and nothing typed is flushed, so a password
    // typed right after the prompt is neither echoed nor lost.
    termios before{};
    // The old settings are restored below just when they could be read here.
    const bool quiet = tcgetattr(STDIN_FILENO, &before) == 0;
    if (quiet) {
        termios silent = before;
        silent.c_lflag &= ~tcflag_t(ECHO);
        // The Enter key still moves the cursor to a new line, so later messages do not run on
        // behind the prompt.
        silent.c_lflag |= ECHONL;
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    // The prompt goes to stderr so that it does not mix with results on stdout.
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    QByteArray line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line.append(char(c));
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSANOW, &before);
    return FirstLine(line);
}

TPassword PasswordInFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TStoreError(path + QStringLiteral(": the password file cannot be read: ") + file.errorString());
    QByteArray bytes = file.read(64 * 1024);
    return FirstLine(bytes);
}

std::optional<TPassword> GivenPassword(const TCliCall& call, const QString& database)
{
    if (call.IsSet(kPasswordFile))
        return PasswordInFile(call.Value(kPasswordFile));
    if (const char* variable = std::getenv("LINKHOARD_PASSWORD")) {
        // FirstLine wipes what it is given, so it gets a copy and the environment's own memory is
        // not altered.
        QByteArray bytes(variable);
        return FirstLine(bytes);
    }
    return AskOnTerminal(QStringLiteral("Password for %1: ").arg(QFileInfo(database).fileName()));
}

TLoadStatus LoadDatabase(const TCliCall& call, TMyBookmark& bookmarks, const QString& path,
                         TMyBookmark::THeaderLines* header)
{
    const QString key = DatabaseKeyOf(call);
    // The first try goes without a password, so an unsealed database never causes a prompt. A
    // sealed one is loaded a second time, and a wrong password comes back as a status without
    // asking again.
    const TLoadStatus status = bookmarks.LoadFromFile(path, key, header);
    if (status != TLoadStatus::NeedsPassword)
        return status;
    const std::optional<TPassword> password = GivenPassword(call, path);
    if (!password)
        return TLoadStatus::NeedsPassword;
    return bookmarks.LoadFromFile(path, key, *password, header);
}

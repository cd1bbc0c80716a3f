#pragma once

#include "store/load_status.h"
#include "store/my_bookmark.h"
#include "store/password_text.h"

#include <QCommandLineOption>
#include <QString>

#include <optional>

class TCliCall;

// The password of a sealed database: --password-file FILE (its first line), else the
// environment variable LINKHOARD_PASSWORD, else asked on the terminal without echo.
QCommandLineOption PasswordFileOption();

// The password given in one of those ways; none when there is none (no option, no variable,
// no terminal). Throws TStoreError when the password file cannot be read.
std::optional<TPassword> GivenPassword(const TCliCall& call, const QString& database);

// Loads the database as LoadFromFile does, asking for the password when the file is sealed.
// NeedsPassword when it is and no password was given.
TLoadStatus LoadDatabase(const TCliCall& call, TMyBookmark& bookmarks, const QString& path,
                         TMyBookmark::THeaderLines* header = nullptr);

// The first line of the file (blanks at its ends aside). Throws TStoreError when the file
// cannot be read.
TPassword PasswordInFile(const QString& path);

// Asks on the terminal, without echo; none when the input is no terminal.
std::optional<TPassword> AskOnTerminal(const QString& prompt);

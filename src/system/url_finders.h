#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>

// Web addresses found in plain text and in text files (clipboard, dropped files, browser
// window information).

// A file that could not be opened or read.
class EFileReadError : public std::runtime_error {
public:
    explicit EFileReadError(const std::string& what) : std::runtime_error(what) {}
};

// Replaces the list by the addresses in `text` (words that start at "http", hold "://"
// and a ".", each once without regard to case). A text without "http" leaves the list as
// it was.
void FindUrlsInText(const QString& text, QStringList& list);

// Appends `text` unless it is blank or the list holds it already (without regard to case).
void AddUniqueText(const QString& text, QStringList& list);

// Appends the addresses found in a text file, read in the system code page, to the list;
// "www" after a blank counts as "http://www". An address is skipped when an entry already
// begins with it. Reads at most maxBytes. Throws EFileReadError when the file cannot be
// read.
inline constexpr qint64 kMaxUrlFileBytes = 16 * 1024 * 1024;
void FindUrlsInFile(const QString& path, QStringList& list, qint64 maxBytes = kMaxUrlFileBytes);

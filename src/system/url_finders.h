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

// Replaces the list by the addresses in `text`, each once without regard to case: words
// from an "http" on, and words that begin with "ftp://" or "www." (given "http://" in
// front), that hold "://" and a ".". Sentence punctuation after an address (. , ; : ! ?)
// and a closing bracket or quote that nothing inside the address opened are not part of
// it. A text where no address could start leaves the list as it was.
void FindUrlsInText(const QString& text, QStringList& list);

// Appends `text` unless it is blank or the list holds it already (without regard to case).
void AddUniqueText(const QString& text, QStringList& list);

// Appends the addresses found in a text file, read in the system code page, to the list;
// they start at "http" or at a word-starting "ftp://", and "www" after a blank counts as
// "http://www". Their ends are found as in FindUrlsInText. An address is skipped when an entry already
// begins with it. Reads at most maxBytes. Throws EFileReadError when the file cannot be
// read.
inline constexpr qint64 kMaxUrlFileBytes = 16 * 1024 * 1024;
void FindUrlsInFile(const QString& path, QStringList& list, qint64 maxBytes = kMaxUrlFileBytes);

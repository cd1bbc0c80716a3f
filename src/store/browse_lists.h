#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TMyBookmark;

// The lists of the alphabet and domain views, made from the whole collection.

struct TLetterLine {
    qint32 ID = -1;
    QString Title;
    QString URL;
};

// Every bookmark (any RootType but 0, deleted ones too) whose title, upper-cased by the
// user's locale, begins with the letter; sorted by title without regard to case (stable).
QList<TLetterLine> BookmarksByLetter(const TMyBookmark& bookmarks, QChar letter);

// The host names of all addresses, each once (letter case counts), leaving out names of 4
// characters or fewer; sorted without regard to case (stable).
QStringList UsedDomains(const TMyBookmark& bookmarks);

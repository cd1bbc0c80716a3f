/*
 * Builds the two lists by one pass over the collection in its own order, filtering as it goes,
 * then a stable sort with a collator of the user's locale. Nothing is cached, so each call reads
 * the records anew.
 */
#include "store/browse_lists.h"

#include "store/my_bookmark.h"
#include "system/url_helpers.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

QCollator CaseBlindCollator()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

QList<TLetterLine> BookmarksByLetter(const TMyBookmark& bookmarks, QChar letter)
{
    const QLocale locale;
    QList<TLetterLine> lines;
    for (int i = 0; i < bookmarks.Count(); ++i) {
        const TMyBookmarkItem& item = bookmarks.Items(i);
        if (item.RootType == 0 || item.Title.isEmpty())
            continue;
        // The whole upper-cased string is compared, so a first character that becomes two, as ß
        // becomes SS, matches no single letter.
        if (locale.toUpper(item.Title.left(1)) == QString(letter))
            lines.append({item.ID, item.Title, item.URL});
    }
    const QCollator collator = CaseBlindCollator();
    std::stable_sort(lines.begin(), lines.end(), [&collator](const TLetterLine& a, const TLetterLine& b) {
        return collator.compare(a.Title, b.Title) < 0;
    });
    return lines;
}

QStringList UsedDomains(const TMyBookmark& bookmarks)
{
    QStringList hosts;
    QSet<QString> seen;
    for (int i = 0; i < bookmarks.Count(); ++i) {
        const QString& url = bookmarks.Items(i).URL;
        if (url.trimmed().isEmpty())
            continue;
        const QString host = GetUrlHost(url);
        // A host of t.co has 4 characters and is left out; a.com has 5 and stays.
        if (host.size() <= 4 || seen.contains(host))
            continue;
        seen.insert(host);
        hosts.append(host);
    }
    const QCollator collator = CaseBlindCollator();
    // Names that differ only in case compare equal here, so they keep the order of their first
    // appearance.
    std::stable_sort(hosts.begin(), hosts.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return hosts;
}

#pragma once

#include "system/tdatetime.h"

#include <QList>
#include <QString>
#include <QStringList>

class TMyBookmark;

// Where an address offered for adding came from. Only pages of our own browser panel have
// a window the collection window can close.
enum class TLinkOrigin { Outside, InternalPanel };

struct TCollectedLink {
    QString Url;
    QString Source; // shown to the user: "Firefox", "Clipboard", ...
    TLinkOrigin Origin = TLinkOrigin::Outside;
    QString Title;  // the page's title where the source knows it (a browser's open tab)
};

// True for an address worth offering as a bookmark: one the program would hand on when
// opened (web and file addresses), and not a browser's own page (about:...).
bool IsOfferableAddress(const QString& address);

// Appends the offerable addresses of one source, trimmed, in their order.
void AppendCollectedLinks(QList<TCollectedLink>& list, const QStringList& addresses, const QString& source,
                          TLinkOrigin origin = TLinkOrigin::Outside);

// The offerable addresses FindUrlsInText finds in a text (the clipboard's, say), in order.
QList<TCollectedLink> CollectedLinksInText(const QString& text, const QString& source);

// Adds one plain bookmark per address to the category (title and address the same), in
// order, as one change with that caption. Returns how many were added.
int AddCollectedBookmarks(TMyBookmark& collection, qint32 categoryID, const QStringList& addresses, TDateTime now,
                          const QString& caption);
// The same for collected links: a link with a title gives the bookmark that title.
int AddCollectedBookmarks(TMyBookmark& collection, qint32 categoryID, const QList<TCollectedLink>& links,
                          TDateTime now, const QString& caption);

#pragma once

#include "web/collected_links.h"

#include <QString>

class TfrmMain;

// Addresses gathered from outside (browsers, the clipboard) waiting to be offered.
struct TLinkOffer {
    QString Caption;
    QList<TCollectedLink> Links;
    QString Note;              // shown in the window's status line (sources skipped, ...)
    bool ShowStopMonitor = false;
    bool StopMonitor = false;  // in: the check box's state; out: its state once closed
};

// Shows the link collection window (TfrmGetURLs) over the main window when the offer has
// entries, and on Add adds the ticked addresses as plain bookmarks of the selected category,
// refreshes the views and tells how many were added. With no category selected nothing is
// added and a notice says so. Returns how many were added, or -1 when the window was not
// shown (nothing to offer, no collection, or it could not come to the front).
int OfferLinks(TfrmMain& form, TLinkOffer& offer);

// Adds the addresses as plain bookmarks of the selected category and refreshes the views.
// With no category selected nothing is added and a notice says so (-1).
int AddToSelectedCategory(TfrmMain& form, const QStringList& addresses);
// The same for collected links, which keep the titles they came with.
int AddToSelectedCategory(TfrmMain& form, const QList<TCollectedLink>& links);

// Opens an offered address as bookmark addresses are opened (through the same filter);
// refusals and failures are told in a notice.
void OpenOfferedAddress(TfrmMain& form, const QString& address);

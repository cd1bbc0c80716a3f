#pragma once

#include "web/link_check_types.h"

class TMyBookmarkItem;

// Which page fields a finished check may write into its bookmark (the settings UpdateTitle
// and UpdateProperties).
struct TLinkCheckUpdates {
    bool Title = false;
    bool Properties = false;
};

// Writes a finished check into its bookmark as a listed row gets it: the status; the size,
// the old size moving to SizeAgo; with Title the page's title, with Properties its keywords
// and its description (into the Note), each only when the page gave a non-blank one.
void ApplyLinkCheckResult(TMyBookmarkItem& record, const TLinkCheckResult& result, TLinkCheckUpdates updates);

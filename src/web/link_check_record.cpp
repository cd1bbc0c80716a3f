/*
 * Copies a finished check into its bookmark; blank page fields leave the old text standing.
 */
#include "web/link_check_record.h"

#include "store/my_bookmark_item.h"

void ApplyLinkCheckResult(TMyBookmarkItem& record, const TLinkCheckResult& result, TLinkCheckUpdates updates)
{
    record.SiteStatus = result.StatusCode;
    if (updates.Title && !result.Title.trimmed().isEmpty())
        record.Title = result.Title;
    if (updates.Properties) {
        if (!result.Keywords.trimmed().isEmpty())
            record.Keywords = result.Keywords;
        if (!result.Description.trimmed().isEmpty())
            record.Note = result.Description;
    }
    // The old size must move first: Size 500 and PageSize 700 give SizeAgo 500 and Size 700.
    record.SizeAgo = record.Size;
    record.Size = result.PageSize;
}

/*
 * Moves a search one match forward and works out which category the window should show for it. The
 * place passed in is copied and changed only where a match allows it.
 */
#include "store/find_step.h"

#include "store/my_bookmark.h"

namespace {

qint32 NextMatch(const TMyBookmark& bookmarks, const TFindState& s, quint8 kind, qint32 afterID)
{
    auto find = [&](qint32 after) {
        return bookmarks.FindNext(s.Text, kind, after, s.CaseSensitive, s.WholeWords, s.InTitle, s.InURL,
                                  s.InDescription, s.InKeywords);
    };
    // Looks among IDs above afterID first, then starts over from -1. A sole match is therefore
    // found again at each step.
    const qint32 id = find(afterID);
    return id >= 0 ? id : find(-1);
}

} // namespace

TFindPlace FindStep(const TMyBookmark& bookmarks, const TFindState& state, TFindPlace from)
{
    TFindPlace to = from;
    to.Found = false;
    if (state.What == 0) {
        const qint32 id = NextMatch(bookmarks, state, 0, from.RootID);
        if (id >= 0) {
            to.RootID = id;
            to.Found = true;
        }
        return to;
    }
    const qint32 id = NextMatch(bookmarks, state, 1, from.ItemID);
    if (id < 0)
        return to;
    // Set before the category is known: if bookmark 9 has lost its category, Found stays false,
    // but the next step searches from 9 and does not stop there again.
    to.ItemID = id;
    const int position = bookmarks.IndexOfID(id);
    const qint32 category = position >= 0 ? bookmarks.CategoryExists(bookmarks.Items(position).RootID) : -1;
    if (category >= 0) {
        to.RootID = category;
        to.Found = true;
    }
    return to;
}

#pragma once

#include "system/tdatetime.h"

#include <QString>

class TMyBookmark;

// The letter cases the title transformation offers, in the order of its choices.
enum class TTitleCase { Lower, Upper, FirstUpper, EachWordUpper };

// The title in that case, for every script (the user's locale rules for lower and upper case).
QString TransformTitle(const QString& title, TTitleCase kind);

// Transforms the titles of the categories (RootType 0), of the bookmarks (RootType 1), or
// of both, as one change with that caption; records of any other kind keep theirs. Returns
// how many titles changed.
int TransformTitles(TMyBookmark& bookmarks, TTitleCase kind, bool categories, bool bookmarksToo,
                    const QString& caption, TDateTime now);
// How many titles TransformTitles would change, for the question before it runs.
int CountTitleChanges(const TMyBookmark& bookmarks, TTitleCase kind, bool categories, bool bookmarksToo);

#pragma once

#include <QString>

class TMyBookmark;

// The letter cases the title transformation offers, in the order of its choices.
enum class TTitleCase { Lower, Upper, FirstUpper, EachWordUpper };

// The title in that case, for every script (the user's locale rules for lower and upper case).
QString TransformTitle(const QString& title, TTitleCase kind);

// Transforms the titles of the categories (RootType 0), of the bookmarks (RootType 1), or
// of both; records of any other kind keep theirs. Marks the collection changed when a
// title changed; returns how many did.
int TransformTitles(TMyBookmark& bookmarks, TTitleCase kind, bool categories, bool bookmarksToo);
// How many titles TransformTitles would change, for the question before it runs.
int CountTitleChanges(const TMyBookmark& bookmarks, TTitleCase kind, bool categories, bool bookmarksToo);

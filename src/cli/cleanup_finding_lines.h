#pragma once

#include <QList>
#include <QtGlobal>

class TCliOutput;
class TJsonWriter;
class TMyBookmark;
struct TDeadBookmark;
struct TDuplicateGroup;
struct TMovedBookmark;

// The result lines of "cleanup": one JSON object per record found, with its kind, id, address
// and title (a category's title and parent), and what the kind adds.
class TFindingLines {
public:
    TFindingLines(TCliOutput& output, const TMyBookmark& bookmarks);

    // match: "exact" or "similar"; the groups are numbered on across calls.
    void Duplicates(const char* match, const QList<TDuplicateGroup>& groups);
    void DuplicateCategories(const QList<TDuplicateGroup>& groups);
    void Moved(const QList<TMovedBookmark>& moved);
    void Dead(const QList<TDeadBookmark>& dead);
    void Nameless(const QList<qint32>& ids);
    void EmptyCategories(const QList<qint32>& ids);

private:
    TJsonWriter Begin(const char* kind, qint32 id);
    TJsonWriter Category(const char* kind, qint32 id);

    TCliOutput& m_output;
    const TMyBookmark& m_bookmarks;
    int m_group = 0;
};

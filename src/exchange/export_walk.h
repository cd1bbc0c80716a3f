#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <functional>

class TExportText;
class TExportWriter;
class TMyBookmark;

// The category walk every export format shares. Within a category its bookmarks come
// first, then its sub-categories, each group in collection order. Records marked deleted
// are left out, and so is everything below a deleted category. Each category ID is entered
// once, so a loop of parents or a repeated ID ends the walk.
class TExportWalk {
public:
    // Groups the records by parent in one pass, so the walk is linear in the collection.
    TExportWalk(const TMyBookmark& collection, TExportWriter& writer, TExportText& out);

    // Writes the prologue and sets the counter from it.
    void Begin();
    // Writes the category at that position and everything below it at the level.
    void ExportCategory(int position, int level);
    // Writes every top-level category (RootID -1), in collection order.
    void ExportTopCategories();
    void End();

    int Counter() const { return m_counter; }
    // Called after each bookmark with the counter.
    std::function<void(int counter)> Progress;

private:
    // Writes the header and the bookmarks; returns false for a category already entered.
    bool enter(int position, int level);

    const TMyBookmark& m_collection;
    TExportWriter& m_writer;
    TExportText& m_out;
    QHash<qint32, QList<int>> m_children; // positions by RootID, collection order
    QSet<qint32> m_entered;
    int m_counter = 0;
};

#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

class TExportText;
class TExportWriter;
class TMyBookmark;

// The category walk every export format shares. Within a category its bookmarks come
// first, then its sub-categories, each group in collection order. Records marked deleted
// are left out, and so is everything below a deleted category. Each category ID is entered
// once, so a loop of parents or a repeated ID ends the walk.
//
// The running counter (hotlist IDs, folder numbers of the web page) is counted in collection
// order, though: a sub-category and everything below it take their numbers where the
// collection lists it among its parent's bookmarks, before the bookmarks after it, even
// though it is written after them. So a walk first numbers the tree, then writes it.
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
    // Called after each bookmark with how far the run has come (it ends at Counter()).
    std::function<void(int progress)> Progress;

private:
    struct TNumbered {
        int Position;
        int Number;
    };
    // A category entered by the walk, with the numbers the counter gave it and its records.
    struct TEntered {
        TNumbered Category;
        int Level;
        std::vector<TNumbered> Bookmarks;
        std::vector<int> SubCategories; // indexes into m_entered, collection order
    };

    // Numbers the category and everything below it; returns its index in m_entered, or -1
    // for a category already entered or deleted.
    int number(int position, int level);
    // Opens an entered category: counter steps, bookmarks numbered; -1 when it is skipped.
    int enter(int position, int level);
    void write(int entered);

    const TMyBookmark& m_collection;
    TExportWriter& m_writer;
    TExportText& m_out;
    QHash<qint32, QList<int>> m_children; // positions by RootID, collection order
    QSet<qint32> m_enteredIDs;
    std::vector<TEntered> m_entered;
    int m_counter = 0;
    int m_progress = 0;
};

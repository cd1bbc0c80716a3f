/*
 * Drives a writer over the category tree in two passes. The constructor groups record positions by
 * parent, number() hands out counter values and records the entered categories in m_entered, and
 * write() replays that list to the writer. Begin() must come before any export because it sets the
 * counter from the prologue, and End() comes last.
 */
#include "exchange/export_walk.h"

#include "exchange/export_writer.h"
#include "store/my_bookmark.h"

TExportWalk::TExportWalk(const TMyBookmark& collection, TExportWriter& writer, TExportText& out)
    : m_collection(collection)
    , m_writer(writer)
    , m_out(out)
{
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = collection.Items(i);
        if (!item.Deleted)
            m_children[item.RootID].append(i);
    }
}

void TExportWalk::Begin()
{
    m_counter = m_writer.Prologue(m_out);
    m_progress = m_counter;
}

void TExportWalk::End()
{
    m_writer.Epilogue(m_out);
}

void TExportWalk::ExportTopCategories()
{
    // Only categories start a tree here; a bookmark directly under -1 is not written.
    for (int position : m_children.value(-1))
        if (m_collection.Items(position).RootType == 0)
            ExportCategory(position, 0);
}

void TExportWalk::ExportCategory(int position, int level)
{
    // Indexes into m_entered hold for one top category only. m_enteredIDs is kept, so a category
    // exported by an earlier call is skipped in a later one.
    m_entered.clear();
    const int top = number(position, level);
    if (top >= 0)
        write(top);
}

int TExportWalk::enter(int position, int level)
{
    const TMyBookmarkItem& category = m_collection.Items(position);
    // The child lists hold no deleted records, so the Deleted test is for a position passed
    // straight to ExportCategory().
    if (category.Deleted || m_enteredIDs.contains(category.ID))
        return -1;
    m_enteredIDs.insert(category.ID);
    ++m_counter;
    // A category uses two counter steps: with the counter at 4 it gets number 5 and leaves 6 for
    // its first record.
    m_entered.push_back({{position, m_counter}, level, {}, {}});
    ++m_counter;
    return int(m_entered.size()) - 1;
}

// Say a category lists bookmark x, a sub-category holding y, then z. From counter 0 the category
// gets 1, x 2, the sub-category 4, y 5 and z 6, while write() puts z before the sub-category.
int TExportWalk::number(int position, int level)
{
    // An explicit stack: a hand-made file may nest categories deeper than the call stack
    // would hold. Each frame goes through its category's records in collection order.
    struct TFrame {
        int entered;
        QList<int> children;
        qsizetype next = 0;
    };
    const int top = enter(position, level);
    if (top < 0)
        return -1;
    std::vector<TFrame> stack;
    stack.push_back({top, m_children.value(m_collection.Items(position).ID)});
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        if (frame.next == frame.children.size()) {
            stack.pop_back();
            continue;
        }
        const int child = frame.children[frame.next++];
        const int parent = frame.entered;
        if (m_collection.Items(child).RootType != 0) {
            m_entered[parent].Bookmarks.push_back({child, m_counter++});
            continue;
        }
        const int entered = enter(child, m_entered[parent].Level + 1);
        if (entered < 0)
            continue;
        // Indexed afresh, because enter() appended to m_entered and may have moved its elements.
        m_entered[parent].SubCategories.push_back(entered);
        // This push may move the frames, so the frame reference must not be used after it.
        stack.push_back({entered, m_children.value(m_collection.Items(child).ID)});
    }
    return top;
}

void TExportWalk::write(int top)
{
    struct TFrame {
        int entered;
        std::size_t next = 0;
    };
    std::vector<TFrame> stack;
    const auto open = [this, &stack](int index) {
        const TEntered& entered = m_entered[index];
        m_writer.Header(m_out, m_collection.Items(entered.Category.Position), entered.Level, entered.Category.Number);
        // The same two steps that enter() took, which keeps the progress in line with the counter.
        m_progress += 2;
        for (const TNumbered& bookmark : entered.Bookmarks) {
            m_writer.Bookmark(m_out, m_collection.Items(bookmark.Position), entered.Level, bookmark.Number);
            ++m_progress;
            if (Progress)
                Progress(m_progress);
        }
        stack.push_back({index});
    };
    open(top);
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        const TEntered& entered = m_entered[frame.entered];
        if (frame.next < entered.SubCategories.size()) {
            // The frame's index advances before open() runs, since open() pushes onto the stack
            // and can move the frame.
            open(entered.SubCategories[frame.next++]);
            continue;
        }
        // Reached once the sub-categories are closed, so inner footers come before outer ones. A
        // category without sub-categories gets this call too.
        m_writer.SubCategoriesEnd(m_out);
        m_writer.Footer(m_out, m_collection.Items(entered.Category.Position), entered.Level);
        stack.pop_back();
    }
}

#include "exchange/export_walk.h"

#include "exchange/export_writer.h"
#include "store/my_bookmark.h"

#include <vector>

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
}

void TExportWalk::End()
{
    m_writer.Epilogue(m_out);
}

void TExportWalk::ExportTopCategories()
{
    for (int position : m_children.value(-1))
        if (m_collection.Items(position).RootType == 0)
            ExportCategory(position, 0);
}

bool TExportWalk::enter(int position, int level)
{
    const TMyBookmarkItem& category = m_collection.Items(position);
    if (category.Deleted || m_entered.contains(category.ID))
        return false;
    m_entered.insert(category.ID);
    ++m_counter;
    m_writer.Header(m_out, category, level, m_counter);
    ++m_counter;
    for (int child : m_children.value(category.ID)) {
        const TMyBookmarkItem& item = m_collection.Items(child);
        if (item.RootType == 0)
            continue;
        m_writer.Bookmark(m_out, item, level, m_counter);
        ++m_counter;
        if (Progress)
            Progress(m_counter);
    }
    return true;
}

void TExportWalk::ExportCategory(int position, int level)
{
    // An explicit stack: a hand-made file may nest categories deeper than the call stack
    // would hold.
    struct TFrame {
        int position;
        int level;
        QList<int> children;
        qsizetype next = 0;
    };
    if (!enter(position, level))
        return;
    std::vector<TFrame> stack;
    stack.push_back({position, level, m_children.value(m_collection.Items(position).ID)});
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        if (frame.next < frame.children.size()) {
            const int child = frame.children[frame.next++];
            if (m_collection.Items(child).RootType != 0 || !enter(child, frame.level + 1))
                continue;
            const int childLevel = frame.level + 1;
            stack.push_back({child, childLevel, m_children.value(m_collection.Items(child).ID)});
            continue;
        }
        m_writer.SubCategoriesEnd(m_out);
        m_writer.Footer(m_out, m_collection.Items(frame.position), frame.level);
        stack.pop_back();
    }
}

#include "store/collection_merge.h"

#include "store/dos_date_time.h"
#include "store/my_bookmark.h"

#include <QString>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The file keeps date-times to two seconds, so times are compared as it stores them: a
// version loaded from the file and one still in memory then agree. Unsigned, so that the
// year bits order correctly past 2043.
quint32 fileStamp(TDateTime value)
{
    return quint32(DateTimeToDosStamp(value));
}

int compareTimes(TDateTime a, TDateTime b)
{
    if (a == b)
        return 0;
    const quint32 x = fileStamp(a);
    const quint32 y = fileStamp(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool isLater(TDateTime a, TDateTime b)
{
    return compareTimes(a, b) > 0;
}

bool sameFields(const TMyBookmarkItem& a, const TMyBookmarkItem& b)
{
    return a.ID == b.ID && a.RootType == b.RootType && a.RootID == b.RootID
        && a.Deleted == b.Deleted && a.Created == b.Created && a.Visited == b.Visited
        && a.VisitedAgo == b.VisitedAgo && a.Modified == b.Modified && a.Title == b.Title
        && a.URL == b.URL && a.Note == b.Note && a.Keywords == b.Keywords && a.Login == b.Login
        && a.Password == b.Password && a.IconFile == b.IconFile && a.Browser == b.Browser
        && a.Hotkey == b.Hotkey && a.Rating == b.Rating && a.Visits == b.Visits
        && a.SiteStatus == b.SiteStatus && a.vsStyle == b.vsStyle && a.vsColor == b.vsColor
        && a.CanOpen == b.CanOpen && a.HotSite == b.HotSite && a.UseProxy == b.UseProxy
        && a.Description == b.Description && a.Size == b.Size && a.SizeAgo == b.SizeAgo;
}

// Every field that a change stamps with Modified: all but the key, Created, the visits and
// the check results.
void takeChangedFields(TMyBookmarkItem& to, const TMyBookmarkItem& from, qint32 rootID)
{
    to.RootType = from.RootType;
    to.RootID = rootID;
    to.Deleted = from.Deleted;
    to.Modified = from.Modified;
    to.Title = from.Title;
    to.URL = from.URL;
    to.Note = from.Note;
    to.Keywords = from.Keywords;
    to.Login = from.Login;
    to.Password = from.Password;
    to.IconFile = from.IconFile;
    to.Browser = from.Browser;
    to.Hotkey = from.Hotkey;
    to.Rating = from.Rating;
    to.vsStyle = from.vsStyle;
    to.vsColor = from.vsColor;
    to.CanOpen = from.CanOpen;
    to.HotSite = from.HotSite;
    to.UseProxy = from.UseProxy;
    to.Description = from.Description;
}

struct TVisitFields {
    qint32 Visits = 0;
    TDateTime Visited = 0;
    TDateTime VisitedAgo = 0;
    qint32 SiteStatus = 0;
    qint32 Size = 0;
    qint32 SizeAgo = 0;
    bool operator==(const TVisitFields&) const = default;
};

TVisitFields visitFieldsOf(const TMyBookmarkItem& r)
{
    return {r.Visits, r.Visited, r.VisitedAgo, r.SiteStatus, r.Size, r.SizeAgo};
}

void setVisitFields(TMyBookmarkItem& r, const TVisitFields& v)
{
    r.Visits = v.Visits;
    r.Visited = v.Visited;
    r.VisitedAgo = v.VisitedAgo;
    r.SiteStatus = v.SiteStatus;
    r.Size = v.Size;
    r.SizeAgo = v.SizeAgo;
}

// Visits count on both machines, so the larger count and the last visit win; the visit
// before it is the latest of the others (each side's previous visit, and the other side's
// last one when it is earlier). The time of a check is not stored: the check results come
// from the side visited later, then the one modified later (a checker that updates a title
// stamps Modified), and ours on a tie. On ties ours is kept, so a merged record merged
// again with either version stays as it is.
TVisitFields mergedVisits(const TMyBookmarkItem& ours, const TMyBookmarkItem& theirs)
{
    TVisitFields v = visitFieldsOf(ours);
    v.Visits = std::max(ours.Visits, theirs.Visits);
    if (isLater(theirs.Visited, ours.Visited))
        v.Visited = theirs.Visited;
    TDateTime before = ours.VisitedAgo;
    for (TDateTime t : {theirs.VisitedAgo, ours.Visited, theirs.Visited})
        if (isLater(v.Visited, t) && isLater(t, before))
            before = t;
    v.VisitedAgo = before;
    const int visitOrder = compareTimes(theirs.Visited, ours.Visited);
    if (visitOrder > 0 || (visitOrder == 0 && isLater(theirs.Modified, ours.Modified))) {
        v.SiteStatus = theirs.SiteStatus;
        v.Size = theirs.Size;
        v.SizeAgo = theirs.SizeAgo;
    }
    return v;
}

class TCollectionMerge {
public:
    TCollectionMerge(TMyBookmark& ours, const TMyBookmark& theirs)
        : m_ours(ours)
        , m_read(ours)
        , m_theirs(theirs)
        , m_oursCount(ours.Count())
    {
    }

    TMergeCounts Run()
    {
        classify();
        matchMovedRecords();
        assignNewIDs();
        for (const auto& [position, j] : m_pairs)
            mergePair(position, m_theirs.Items(j));
        for (const auto& [j, id] : m_additions)
            addRecord(m_theirs.Items(j), id);
        keepCategoriesInUse();
        breakCategoryLoops();
        return counts();
    }

private:
    // Pairs records by ID and Created; an ID that ours uses for another record is a
    // collision, and an ID ours lacks an addition.
    void classify()
    {
        m_paired.assign(size_t(m_oursCount), false);
        for (int j = 0; j < m_theirs.Count(); ++j) {
            const TMyBookmarkItem& r = m_theirs.Items(j);
            const int position = m_read.IndexOfID(r.ID);
            if (position < 0) {
                m_additions.push_back({j, r.ID});
            } else if (!m_paired[size_t(position)]
                       && compareTimes(m_read.Items(position).Created, r.Created) == 0) {
                m_paired[size_t(position)] = true;
                m_pairs.push_back({position, j});
            } else {
                m_collisions.push_back(j);
            }
        }
    }

    // A record of theirs that an earlier merge renumbered is already ours under its new ID:
    // it is found by Created, kind, title and address among our records left unpaired.
    void matchMovedRecords()
    {
        if (m_collisions.empty())
            return;
        std::unordered_map<QString, int> unpaired;
        for (int i = 0; i < m_oursCount; ++i) {
            const TMyBookmarkItem& r = m_read.Items(i);
            if (!m_paired[size_t(i)] && !r.Deleted)
                unpaired.emplace(movedRecordKey(r), i);
        }
        std::vector<int> left;
        for (int j : m_collisions) {
            const TMyBookmarkItem& r = m_theirs.Items(j);
            const auto found = r.Deleted ? unpaired.end() : unpaired.find(movedRecordKey(r));
            if (found == unpaired.end()) {
                left.push_back(j);
                continue;
            }
            m_paired[size_t(found->second)] = true;
            m_pairs.push_back({found->second, j});
            m_newIDs[r.ID] = m_read.Items(found->second).ID;
            unpaired.erase(found);
        }
        m_collisions = std::move(left);
    }

    static QString movedRecordKey(const TMyBookmarkItem& r)
    {
        return QString::number(fileStamp(r.Created)) + QChar(0x1f) + QString::number(r.RootType)
            + QChar(0x1f) + r.Title + QChar(0x1f) + r.URL;
    }

    // Colliding records of theirs take IDs above every ID either side uses, in their order.
    // A colliding tombstone is dropped: it deletes nothing of ours, and renumbered it would
    // come back as a new tombstone at every merge.
    void assignNewIDs()
    {
        qint32 largest = m_read.NextID() - 2;
        for (const auto& addition : m_additions)
            largest = std::max(largest, addition.second);
        for (int j : m_collisions) {
            const TMyBookmarkItem& r = m_theirs.Items(j);
            if (r.Deleted)
                continue;
            const qint32 id = TMyBookmark::IDAfter(largest);
            largest = id;
            m_newIDs[r.ID] = id;
            m_additions.push_back({j, id});
            ++m_renumbered;
        }
    }

    qint32 rootIDOf(const TMyBookmarkItem& theirs) const
    {
        if (theirs.RootType == 0 && theirs.RootID == -1)
            return -1;
        const auto renamed = m_newIDs.find(theirs.RootID);
        return renamed == m_newIDs.end() ? qint32(theirs.RootID) : renamed->second;
    }

    TMyBookmarkItem& changing(int position)
    {
        if (position < m_oursCount && !m_before.contains(position))
            m_before.emplace(position, m_read.Items(position));
        return m_ours.Items(position);
    }

    // The later Modified wins; on a tie a tombstone wins (deleted at or after the change),
    // else ours stays. A winning tombstone is taken whole.
    void mergePair(int position, const TMyBookmarkItem& theirs)
    {
        const TMyBookmarkItem& ours = m_read.Items(position);
        const int order = compareTimes(theirs.Modified, ours.Modified);
        const bool theirsWins = order > 0 || (order == 0 && theirs.Deleted && !ours.Deleted);
        if (!theirsWins) {
            if (ours.Deleted) {
                if (!theirs.Deleted)
                    rememberLiveCategory(ours.ID, theirs, rootIDOf(theirs));
                return;
            }
            if (theirs.Deleted)
                return;
            const TVisitFields visits = mergedVisits(ours, theirs);
            if (!(visits == visitFieldsOf(ours)))
                setVisitFields(changing(position), visits);
            return;
        }
        TMyBookmarkItem merged = ours;
        takeChangedFields(merged, theirs, rootIDOf(theirs));
        if (theirs.Deleted || ours.Deleted)
            setVisitFields(merged, visitFieldsOf(theirs));
        else
            setVisitFields(merged, mergedVisits(ours, theirs));
        if (sameFields(merged, ours))
            return;
        if (theirs.Deleted && !ours.Deleted && ours.RootType == 0) {
            m_deletions.emplace(position, std::move(merged)); // unless something live is inside
            return;
        }
        changing(position) = merged;
    }

    // Their live version of a category we deleted later, to bring it back when something
    // live still lies in it.
    void rememberLiveCategory(qint32 id, const TMyBookmarkItem& live, qint32 rootID)
    {
        if (live.RootType != 0)
            return;
        TMyBookmarkItem copy = live;
        copy.RootID = rootID;
        m_liveCategories.insert_or_assign(id, std::move(copy));
    }

    void addRecord(const TMyBookmarkItem& theirs, qint32 id)
    {
        TMyBookmarkItem copy = theirs;
        copy.ID = id;
        copy.RootID = rootIDOf(theirs);
        m_ours.Add() = copy;
    }

    // A tombstone yields to anything live inside it: the category (and every deleted
    // category above it) stays or comes back, in its live version when one side had it.
    // Our categories that their tombstones would delete are held back until this is known,
    // so one kept needs no change at all.
    void keepCategoriesInUse()
    {
        for (int i = 0; i < m_read.Count(); ++i) {
            const TMyBookmarkItem& r = m_read.Items(i);
            if (r.Deleted || m_deletions.contains(i) || (r.RootType == 0 && r.RootID == -1))
                continue;
            qint32 parentID = r.RootID;
            while (parentID != -1) {
                const int position = m_read.IndexOfID(parentID);
                if (position < 0 || m_read.Items(position).RootType != 0)
                    break;
                if (m_deletions.erase(position) != 0)
                    parentID = m_read.Items(position).RootID;
                else if (m_read.Items(position).Deleted)
                    parentID = undelete(position);
                else
                    break;
            }
        }
        for (auto& [position, tombstone] : m_deletions)
            changing(position) = tombstone;
    }

    // Returns the parent ID of the category brought back.
    qint32 undelete(int position)
    {
        TMyBookmarkItem& category = changing(position);
        const auto live = m_liveCategories.find(category.ID);
        if (live != m_liveCategories.end()) {
            TMyBookmarkItem restored = live->second;
            restored.ID = category.ID;
            restored.Created = category.Created;
            category = restored;
        } else {
            category.Deleted = false; // nothing but the tombstone is left of it
        }
        return category.RootID;
    }

    // Two moves made apart can put each of two categories below the other. In each loop
    // the category moved last (latest Modified, then the larger ID) goes to the top level.
    void breakCategoryLoops()
    {
        enum : char { Unseen, OnPath, Done };
        std::vector<char> state(size_t(m_read.Count()), Unseen);
        std::vector<int> path;
        for (int start = 0; start < m_read.Count(); ++start) {
            path.clear();
            int position = start;
            while (position >= 0 && state[size_t(position)] == Unseen
                   && isLiveCategory(position)) {
                state[size_t(position)] = OnPath;
                path.push_back(position);
                const qint32 parentID = m_read.Items(position).RootID;
                position = parentID == -1 ? -1 : m_read.IndexOfID(parentID);
            }
            if (position >= 0 && state[size_t(position)] == OnPath)
                moveToTop(std::vector<int>(std::find(path.begin(), path.end(), position),
                                           path.end()));
            for (int p : path)
                state[size_t(p)] = Done;
        }
    }

    bool isLiveCategory(int position) const
    {
        const TMyBookmarkItem& r = m_read.Items(position);
        return r.RootType == 0 && !r.Deleted;
    }

    void moveToTop(const std::vector<int>& loop)
    {
        int chosen = loop.front();
        for (int p : loop) {
            const TMyBookmarkItem& r = m_read.Items(p);
            const TMyBookmarkItem& c = m_read.Items(chosen);
            const int order = compareTimes(r.Modified, c.Modified);
            if (order > 0 || (order == 0 && r.ID > c.ID))
                chosen = p;
        }
        changing(chosen).RootID = -1;
    }

    TMergeCounts counts() const
    {
        TMergeCounts counts;
        counts.Renumbered = m_renumbered;
        for (const auto& [position, before] : m_before) {
            const TMyBookmarkItem& after = m_read.Items(position);
            if (!before.Deleted && after.Deleted)
                ++counts.Deleted;
            else if (before.Deleted && !after.Deleted)
                ++counts.Added;
            else if (!after.Deleted && !sameFields(before, after))
                ++counts.Changed;
        }
        for (int i = m_oursCount; i < m_read.Count(); ++i)
            if (!m_read.Items(i).Deleted)
                ++counts.Added;
        return counts;
    }

    TMyBookmark& m_ours;
    const TMyBookmark& m_read; // reads do not move the change stamp
    const TMyBookmark& m_theirs;
    const int m_oursCount;
    std::vector<bool> m_paired;
    std::vector<std::pair<int, int>> m_pairs;         // our position, their position
    std::vector<std::pair<int, qint32>> m_additions;  // their position, ID it gets
    std::vector<int> m_collisions;                    // their positions
    std::unordered_map<qint32, qint32> m_newIDs;      // their ID -> ours, where they differ
    std::unordered_map<int, TMyBookmarkItem> m_before; // our records as they were, once changed
    std::unordered_map<qint32, TMyBookmarkItem> m_liveCategories; // by our ID
    std::unordered_map<int, TMyBookmarkItem> m_deletions; // our live categories, as tombstones
    int m_renumbered = 0;
};

} // namespace

TMergeCounts MergeCollections(TMyBookmark& ours, const TMyBookmark& theirs)
{
    return TCollectionMerge(ours, theirs).Run();
}

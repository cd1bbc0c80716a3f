// The clean-up on 100,000 bookmarks holding 10,000 groups of duplicates: finding the exact
// and similar groups, and folding every exact group (deleting the copies included).
#include "support/database_generator.h"

#include "cleanup/duplicate_finder.h"
#include "cleanup/duplicate_fold.h"
#include "store/my_bookmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <map>

namespace {

constexpr int kBookmarks = 100000;

// The generator's collection, then one group of duplicates per ten bookmarks: an original
// and one copy, exact in the even groups, similar in the odd ones ("www.", a trailing "/",
// a tracking parameter; a fragment on a second copy), and every fifth group a second copy.
// At 100,000 bookmarks: 5,000 exact and 5,000 similar groups that do not overlap.
void FillWithDuplicates(TMyBookmark& bookmarks, int size)
{
    const int groupCount = size / 10;
    TDatabaseGenerator::TShape shape;
    shape.Bookmarks = size - groupCount - groupCount / 5;
    shape.Categories = size / 20;
    TDatabaseGenerator::Fill(bookmarks, shape);
    QList<int> originals;
    for (int i = 0; i < bookmarks.Count() && originals.size() < groupCount; ++i) {
        if (bookmarks.Items(i).RootType != 0)
            originals.append(i);
    }
    for (int group = 0; group < groupCount; ++group) {
        const TMyBookmarkItem original = bookmarks.Items(originals[group]);
        for (int copy = 0; copy < (group % 5 == 0 ? 2 : 1); ++copy) {
            TMyBookmarkItem& item = bookmarks.Add();
            item = original;
            item.ID = bookmarks.NextID();
            item.Created = original.Created + 1;
            if (group % 2 == 1)
                item.URL = QString(original.URL).replace(QLatin1String("://"), QLatin1String("://www."))
                           + QStringLiteral("/?utm_source=feed") + (copy == 0 ? QString() : QStringLiteral("#more"));
        }
    }
}

const TMyBookmark& Collection(int size = kBookmarks)
{
    static std::map<int, TMyBookmark> collections;
    TMyBookmark& bookmarks = collections[size];
    if (bookmarks.Count() == 0)
        FillWithDuplicates(bookmarks, size);
    return bookmarks;
}

// At 50,000 and 100,000 bookmarks: the time should double.
void BM_FindDuplicates(benchmark::State& state)
{
    const TMyBookmark& bookmarks = Collection(int(state.range(0)));
    TDuplicateBookmarks found;
    for (auto _ : state) {
        found = FindDuplicateBookmarks(bookmarks);
        benchmark::DoNotOptimize(found);
    }
    state.counters["bookmarks"] = bookmarks.BookmarkCount();
    state.counters["exact"] = double(found.Exact.size());
    state.counters["similar"] = double(found.Similar.size());
}

// Every group found folded into its oldest copy and the other copies deleted; the
// collection is copied afresh, untimed, for each run.
void BM_FoldAllGroups(benchmark::State& state)
{
    const QList<TDuplicateGroup> groups = SimilarOrExactGroups(FindDuplicateBookmarks(Collection()));
    for (auto _ : state) {
        state.PauseTiming();
        TMyBookmark bookmarks;
        for (int i = 0; i < Collection().Count(); ++i)
            bookmarks.Add() = Collection().Items(i);
        state.ResumeTiming();
        QList<qint32> gone;
        for (const TDuplicateGroup& group : groups)
            gone += FoldDuplicates(bookmarks, group.KeptID, group.IDs, 46000);
        DeleteRecords(bookmarks, gone);
        benchmark::DoNotOptimize(bookmarks.Count());
        state.PauseTiming();
        bookmarks.Clear();
        state.ResumeTiming();
    }
    state.counters["groups"] = double(groups.size());
}

} // namespace

BENCHMARK(BM_FindDuplicates)->Arg(kBookmarks / 2)->Arg(kBookmarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoldAllGroups)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Built before any timing.
    Collection(kBookmarks / 2);
    Collection();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

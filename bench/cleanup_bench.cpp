// The clean-up on 100,000 bookmarks holding 10,000 groups of duplicates: finding the exact
// and similar groups, and folding every exact group (deleting the copies included).
#include "support/database_generator.h"

#include "cleanup/duplicate_finder.h"
#include "cleanup/duplicate_fold.h"
#include "store/my_bookmark.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

constexpr int kBookmarks = 100000;
constexpr int kGroups = 10000;

// The generator's collection, then in each of 10,000 groups one original and one or two
// copies: an exact copy for the even groups, a similar one ("www.", a trailing "/", a
// tracking parameter, a fragment) for the odd ones, and every fifth group a third copy; so
// 5,000 exact and 5,000 similar groups that do not overlap.
void FillWithDuplicates(TMyBookmark& bookmarks)
{
    TDatabaseGenerator::TShape shape;
    shape.Bookmarks = kBookmarks - kGroups - kGroups / 5;
    TDatabaseGenerator::Fill(bookmarks, shape);
    QList<int> originals;
    for (int i = 0; i < bookmarks.Count() && originals.size() < kGroups; ++i) {
        if (bookmarks.Items(i).RootType != 0)
            originals.append(i);
    }
    for (int group = 0; group < kGroups; ++group) {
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

const TMyBookmark& Collection()
{
    static TMyBookmark bookmarks;
    if (bookmarks.Count() == 0)
        FillWithDuplicates(bookmarks);
    return bookmarks;
}

void BM_FindDuplicates(benchmark::State& state)
{
    const TMyBookmark& bookmarks = Collection();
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

BENCHMARK(BM_FindDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoldAllGroups)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Collection(); // built before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

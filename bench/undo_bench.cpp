// Undo and redo over the generated collection of 100,000 bookmarks in 5,000 categories:
// the title transformation of every title (the goal: its undo within 0.5 s), and the
// delete of a large category subtree.
#include "support/database_generator.h"

#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/record_change.h"
#include "store/title_transform.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// A fixed time stamp, noon of its day, so the steps do not depend on the clock.
constexpr TDateTime kNow = 46000.5;

// One collection shared by all the benchmarks here. Each must leave it as it found it, since the
// library may call a benchmark function several times while it settles the iteration count.
TMyBookmark& Collection()
{
    static TMyBookmark bookmarks;
    if (bookmarks.Count() == 0)
        TDatabaseGenerator::Fill(bookmarks, TDatabaseGenerator::TShape());
    return bookmarks;
}

// Transforms every title to upper case once; the history then holds that step.
int TransformAll(TMyBookmark& bookmarks)
{
    // Leaves the transformation as the only step, so a following Undo or Redo can meet no other.
    // In the apply benchmark this clearing is part of the timed work.
    bookmarks.History().Clear();
    return TransformTitles(bookmarks, TTitleCase::Upper, true, true, QStringLiteral("Title transformation"), kNow);
}

void BM_ApplyTitleTransformation(benchmark::State& state)
{
    TMyBookmark& bookmarks = Collection();
    int changed = 0;
    for (auto _ : state) {
        changed = TransformAll(bookmarks);
        state.PauseTiming();
        // Brings back the mixed-case titles; otherwise the next iteration would find them in upper
        // case already.
        bookmarks.History().Undo();
        state.ResumeTiming();
    }
    state.counters["titles"] = changed;
}

void BM_UndoTitleTransformation(benchmark::State& state)
{
    TMyBookmark& bookmarks = Collection();
    const int changed = TransformAll(bookmarks);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bookmarks.History().Undo());
        state.PauseTiming();
        // Puts the step back so that the next iteration has something to undo.
        bookmarks.History().Redo();
        state.ResumeTiming();
    }
    // The loop ends on a Redo, with the titles in upper case; this returns the shared collection
    // to its first state.
    bookmarks.History().Undo();
    state.counters["titles"] = changed;
}

void BM_RedoTitleTransformation(benchmark::State& state)
{
    TMyBookmark& bookmarks = Collection();
    const int changed = TransformAll(bookmarks);
    // The loop times Redo, so it has to start from the undone state. Each iteration ends there
    // too, and no Undo is needed after it.
    bookmarks.History().Undo();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bookmarks.History().Redo());
        state.PauseTiming();
        bookmarks.History().Undo();
        state.ResumeTiming();
    }
    state.counters["titles"] = changed;
}

// The top-level category holding the most records, deleted with everything below it.
void BM_UndoDeleteLargestSubtree(benchmark::State& state)
{
    TMyBookmark& bookmarks = Collection();
    bookmarks.History().Clear();
    qint32 largest = -1;
    // Below any real count, so even an empty category is taken at first. On a tie the earlier
    // category stays.
    int most = -1;
    for (int position : bookmarks.ChildCategories(-1)) {
        const qint32 id = bookmarks.Items(position).ID;
        const TMyBookmark::TDescendants below = bookmarks.CountDescendants(id);
        if (below.Bookmarks + below.Categories > most) {
            most = below.Bookmarks + below.Categories;
            largest = id;
        }
    }
    TRecordChange change(QStringLiteral("Delete category"));
    change.DeleteCategory(bookmarks, largest);
    // Read before the move below, which hands the change over to the history.
    const int records = change.DeleteCount();
    bookmarks.History().Apply(std::move(change), kNow);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bookmarks.History().Undo());
        state.PauseTiming();
        bookmarks.History().Redo();
        state.ResumeTiming();
    }
    // Restores the deleted subtree, as the loop ends with it removed again.
    bookmarks.History().Undo();
    state.counters["records"] = records;
}

} // namespace

BENCHMARK(BM_ApplyTitleTransformation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoTitleTransformation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoTitleTransformation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoDeleteLargestSubtree)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Generated before any timing.
    Collection();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The category tree and the bookmark list over the generator's 100,000-bookmark database:
// selecting a category of 10,000 bookmarks, sorting those rows, and filling the tree (which
// should grow linearly with the records).
#include "support/database_generator.h"
#include "support/qt_widget_benchmarks.h"

#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/category_tree_model.h"
#include "settings/options.h"
#include "store/my_bookmark.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>

namespace {

// Must differ from every ID the generator gives out, since bookmarks name their category by it. It
// still fits a qint32, whose limit is 2,147,483,647.
constexpr qint32 kBigCategory = 2000000001;
constexpr int kBigCategorySize = 10000;

struct TViews {
    explicit TViews(int bookmarks)
    {
        TDatabaseGenerator::TShape shape;
        shape.Bookmarks = bookmarks;
        // One category per twenty bookmarks, 5,000 for 100,000. The lower bound keeps a parent
        // available to the generator for fewer than twenty bookmarks.
        shape.Categories = std::max(1, bookmarks / 20);
        TDatabaseGenerator::Fill(Collection, shape);
        // One large category on top: every tenth bookmark moves into it.
        TMyBookmarkItem& big = Collection.Add();
        big.ID = kBigCategory;
        big.RootType = 0;
        big.RootID = -1;
        big.Title = QStringLiteral("Everything");
        big.vsStyle = QStringLiteral("000");
        int moved = 0;
        // Tenths are counted over the positions of all records, and categories are passed over.
        // The cap holds the category at 10,000 rows; a collection of 25,000 bookmarks gives it
        // about 2,500.
        for (int i = 0; i < Collection.Count() && moved < kBigCategorySize; ++i) {
            TMyBookmarkItem& item = Collection.Items(i);
            if (item.RootType != 0 && i % 10 == 0) {
                item.RootID = kBigCategory;
                ++moved;
            }
        }
        Options().icoFolder = Icons.path() + QLatin1Char('/');
        Options().RememberCursor = true;
        // ctvRootClick is given no category by the benchmarks; the remembered RootID is where the
        // large one is named.
        Options().RootID = kBigCategory;
        TTreeContext context;
        // Captures this, so the object must stay at its address while the panels live.
        context.collection = [this] { return &Collection; };
        Categories = std::make_unique<TCategoryPanel>(context);
        Bookmarks = std::make_unique<TBookmarkPanel>(context);
        Categories->setBookmarkPanel(Bookmarks.get());
    }

    // Members are destroyed from the last to the first, so both panels go before the collection
    // they read.
    QTemporaryDir Icons;
    TMyBookmark Collection;
    std::unique_ptr<TCategoryPanel> Categories;
    std::unique_ptr<TBookmarkPanel> Bookmarks;
};

// Built on first use, when the application object that widgets need already exists. Callers fetch
// it ahead of their timed loop.
TViews& Full()
{
    // Never destroyed: its widgets must not outlive the application object at exit.
    static TViews* views = new TViews(100000);
    return *views;
}

void BM_SelectCategoryOf10000(benchmark::State& state)
{
    TViews& v = Full();
    // Filling the tree is preparation and stays outside the timing.
    v.Categories->FillCategoryTree();
    for (auto _ : state) {
        v.Categories->ctvRootClick();
        benchmark::DoNotOptimize(v.Bookmarks->model()->rowCount());
    }
    state.counters["rows"] = v.Bookmarks->model()->rowCount();
}
BENCHMARK(BM_SelectCategoryOf10000)->Unit(benchmark::kMillisecond);

void BM_Sort10000Rows(benchmark::State& state)
{
    TViews& v = Full();
    v.Categories->FillCategoryTree();
    v.Categories->ctvRootClick();
    // The column comes from the Arg values at the registration below.
    const int column = int(state.range(0));
    for (auto _ : state)
        v.Bookmarks->SortFromMenu(column);  // flips the direction every time
    state.counters["rows"] = v.Bookmarks->model()->rowCount();
}
BENCHMARK(BM_Sort10000Rows)
    ->Arg(TBookmarkListModel::Title)
    ->Arg(TBookmarkListModel::URL)
    ->Arg(TBookmarkListModel::Visits)
    ->Unit(benchmark::kMillisecond);

// Builds its own views for each size, untimed, and frees them on return, while the application
// still runs.
void BM_FillCategoryTree(benchmark::State& state)
{
    TViews views(int(state.range(0)));
    for (auto _ : state) {
        views.Categories->FillCategoryTree();
        benchmark::DoNotOptimize(views.Categories->model()->topLevelCount());
    }
    // Fits against all records, not just bookmarks: 100,000 bookmarks make 100,000 + 5,000 + 1 =
    // 105,001.
    state.SetComplexityN(views.Collection.Count());
}
// Range takes both ends and the powers of two between them: 25,000, 32,768, 65,536 and 100,000.
BENCHMARK(BM_FillCategoryTree)
    ->RangeMultiplier(2)
    ->Range(25000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return RunQtWidgetBenchmarks(argc, argv);
}

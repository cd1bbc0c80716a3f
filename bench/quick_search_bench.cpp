// The quick search over the generator's 100,000-bookmark database: from the text the typing
// pause hands over to the filled list (search, one model reset, the view laid out), and the
// one-time making of the search texts when the field first gets the focus.
#include "support/database_generator.h"
#include "support/qt_widget_benchmarks.h"

#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/bookmark_panel.h"
#include "settings/options.h"
#include "store/my_bookmark.h"
#include "store/quick_search.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>

namespace {

struct TSearchViews {
    TSearchViews()
    {
        TDatabaseGenerator::TShape shape;
        TDatabaseGenerator::Fill(Collection, shape);
        Options().icoFolder = Icons.path() + QLatin1Char('/');
        TTreeContext context;
        context.collection = [this] { return &Collection; };
        Bookmarks = std::make_unique<TBookmarkPanel>(context);
        Bookmarks->resize(900, 700);
        Bookmarks->show();
    }

    QTemporaryDir Icons;
    TMyBookmark Collection;
    std::unique_ptr<TBookmarkPanel> Bookmarks;
};

TSearchViews& Views()
{
    // Never destroyed: its widgets must not outlive the application object at exit.
    static TSearchViews* views = new TSearchViews;
    return *views;
}

const char* const kQueries[] = {"news", "kitchen ström", "page-4242", "e", "東京 café books"};

void BM_QuickSearchKeystroke(benchmark::State& state)
{
    TSearchViews& v = Views();
    const QString query = QString::fromUtf8(kQueries[state.range(0)]);
    v.Bookmarks->ShowQuickSearch(QStringLiteral("warm up"));
    for (auto _ : state) {
        v.Bookmarks->ShowQuickSearch(query);
        v.Bookmarks->cItems->doItemsLayout();
        QApplication::processEvents();
    }
    state.SetLabel(kQueries[state.range(0)]);
    state.counters["rows"] = v.Bookmarks->model()->rowCount();
}
BENCHMARK(BM_QuickSearchKeystroke)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Typing a query key by key and deleting it again: every step lists a different number of
// rows than the one before (from all 100,000 down to a few thousand and back).
void BM_QuickSearchTyping(benchmark::State& state)
{
    TSearchViews& v = Views();
    const QString typed = QString::fromUtf8("kitchen ström");
    QStringList steps;
    for (qsizetype n = 1; n <= typed.size(); ++n)
        steps.append(typed.left(n));
    for (qsizetype n = typed.size() - 1; n >= 1; --n)
        steps.append(typed.left(n));
    qsizetype step = 0;
    for (auto _ : state) {
        v.Bookmarks->ShowQuickSearch(steps[step]);
        v.Bookmarks->cItems->doItemsLayout();
        QApplication::processEvents();
        step = (step + 1) % steps.size();
    }
    state.SetLabel("per keystroke");
}
BENCHMARK(BM_QuickSearchTyping)->Unit(benchmark::kMillisecond);

void BM_QuickSearchFirstFocus(benchmark::State& state)
{
    TSearchViews& v = Views();
    for (auto _ : state) {
        TQuickSearchIndex index;
        index.Update(v.Collection);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_QuickSearchFirstFocus)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunQtWidgetBenchmarks(argc, argv);
}

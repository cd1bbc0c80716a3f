// The export of the generator's database: the Netscape file of 100,000 bookmarks (the goal:
// at most 0.15 s once the collection is loaded), every format's text, and the growth of the
// category walk with the size of the collection.
#include "support/database_generator.h"
#include "support/qt_core_benchmarks.h"

#include "exchange/export_run.h"
#include "store/my_bookmark.h"

#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

const TMyBookmark& Collection(int bookmarks)
{
    static std::map<int, std::unique_ptr<TMyBookmark>> made;
    std::unique_ptr<TMyBookmark>& collection = made[bookmarks];
    if (!collection) {
        collection = std::make_unique<TMyBookmark>();
        TDatabaseGenerator::TShape shape;
        shape.Bookmarks = bookmarks;
        shape.Categories = bookmarks / 20;
        TDatabaseGenerator::Fill(*collection, shape);
    }
    return *collection;
}

void BM_NetscapeFile(benchmark::State& state)
{
    const TMyBookmark& collection = Collection(100000);
    QTemporaryDir dir;
    TExportRequest request;
    request.Path = dir.filePath(QStringLiteral("bookmark.htm"));
    for (auto _ : state)
        benchmark::DoNotOptimize(RunExport(collection, request));
}
BENCHMARK(BM_NetscapeFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_FormatText(benchmark::State& state)
{
    const TMyBookmark& collection = Collection(100000);
    TExportRequest request;
    request.Format = ExportFormatAt(int(state.range(0)));
    state.SetLabel(ExportFormatInfo(request.Format).CliName);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportBytes(collection, request));
}
BENCHMARK(BM_FormatText)->DenseRange(0, 2)->DenseRange(4, 6)->Unit(benchmark::kMillisecond);

// Linear: the time per bookmark stays the same from 12,500 to 100,000 bookmarks.
void BM_NetscapeTextBySize(benchmark::State& state)
{
    const TMyBookmark& collection = Collection(int(state.range(0)));
    TExportRequest request;
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportBytes(collection, request));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NetscapeTextBySize)
    ->RangeMultiplier(2)
    ->Range(12500, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return RunQtCoreBenchmarks(argc, argv);
}

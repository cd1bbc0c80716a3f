// The page scanners of "Get From Web" on pages at the fetch's 8 MiB cap: a page of ordinary
// markup, and one of tag openings that all reach a single ">" at its end (each opening used
// to be followed to that ">" again).
#include "support/qt_core_benchmarks.h"
#include "system/page_scanners.h"
#include "web/page_decoding.h"
#include "web/page_fetch_extract.h"

#include <benchmark/benchmark.h>


namespace {

constexpr qsizetype kPageBytes = 8 * 1024 * 1024;

QString Repeated(const QString& piece, const QString& end)
{
    QString page;
    page.reserve(kPageBytes + end.size());
    while (page.size() + piece.size() <= kPageBytes)
        page += piece;
    return page + end;
}

const QString& OrdinaryPage()
{
    static const QString page = Repeated(
        QStringLiteral("<div class=\"item\"><a href=\"http://example.com/page.html\">A link</a> "
                       "<img src=\"pic.png\"> some text\r\n</div>\r\n"),
        QStringLiteral("<title>T</title><meta name=\"keywords\" content=\"k\"><link rel=icon href=/i.ico>"));
    return page;
}

const QString& OpeningsPage()
{
    static const QString page = Repeated(QStringLiteral("<meta name=keywords content=k <link rel=icon "),
                                         QStringLiteral(">"));
    return page;
}

void BM_MetaAndIconScanners(benchmark::State& state, const QString& page)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExtractMetaKeywords(page));
        benchmark::DoNotOptimize(ExtractMetaDescription(page));
        benchmark::DoNotOptimize(ExtractIconLink(page));
    }
}

void BM_WholeExtract(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TPageExtract::FromPage(OrdinaryPage()));
}

void BM_DecodePage(benchmark::State& state)
{
    const QByteArray bytes = OrdinaryPage().toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePage(bytes, "text/html"));
}

} // namespace

BENCHMARK_CAPTURE(BM_MetaAndIconScanners, ordinary_8MiB, OrdinaryPage())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MetaAndIconScanners, openings_8MiB, OpeningsPage())->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeExtract)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQtCoreBenchmarks(argc, argv);
}

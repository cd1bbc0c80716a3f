// A long clipboard text offered in the link collection window: the addresses found, checked
// against the open filter and listed in the window, which is then shown and laid out. This is
// what the clipboard monitor does on the window's thread before the user can act, so it must
// grow with the links, not faster.
#include "support/qt_widget_benchmarks.h"

#include "dialogs/frm_get_urls.h"
#include "web/collected_links.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include <memory>

namespace {

QString ClipboardText(int links)
{
    QString text;
    for (int i = 0; i < links; ++i)
        text += QStringLiteral("link %1: http://host%1.example.com/path/page%1.html, seen\n").arg(i);
    return text;
}

void BM_OfferClipboardLinks(benchmark::State& state)
{
    const int links = int(state.range(0));
    const QString text = ClipboardText(links);
    for (auto _ : state) {
        auto window = std::make_unique<TfrmGetURLs>();
        window->SetLinks(CollectedLinksInText(text, QStringLiteral("Clipboard")));
        window->show();
        QApplication::processEvents();
        if (window->lbcItem->count() != links)
            state.SkipWithError("wrong number of links");
        state.PauseTiming(); // closing the window is not part of the wait
        window.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(links);
}
// The part without widgets: the addresses found and filtered.
void BM_CollectClipboardLinks(benchmark::State& state)
{
    const int links = int(state.range(0));
    const QString text = ClipboardText(links);
    for (auto _ : state) {
        const QList<TCollectedLink> collected = CollectedLinksInText(text, QStringLiteral("Clipboard"));
        if (collected.size() != links)
            state.SkipWithError("wrong number of links");
    }
    state.SetComplexityN(links);
}
BENCHMARK(BM_CollectClipboardLinks)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_OfferClipboardLinks)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return RunQtWidgetBenchmarks(argc, argv);
}

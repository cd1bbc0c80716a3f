// Addresses found in plain text and in a dropped text file: twenty thousand distinct
// addresses, one per line with words around them, as a long clipboard text or a saved list.
#include "support/qt_core_benchmarks.h"
#include "system/url_finders.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kAddresses = 20000;

QString AddressText()
{
    QString text;
    for (int i = 0; i < kAddresses; ++i)
        text += QStringLiteral("link %1: <http://host%1.example.com/path/page%1.html> (seen)\r\n").arg(i);
    return text;
}

void BM_FindUrlsInText(benchmark::State& state)
{
    const QString text = AddressText();
    for (auto _ : state) {
        QStringList list;
        FindUrlsInText(text, list);
        benchmark::DoNotOptimize(list);
        if (list.size() != kAddresses)
            state.SkipWithError("wrong number of addresses");
    }
}

void BM_FindUrlsInFile(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("links.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(AddressText().toUtf8()) < 0) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    file.close();
    for (auto _ : state) {
        QStringList list;
        FindUrlsInFile(file.fileName(), list);
        benchmark::DoNotOptimize(list);
        if (list.size() != kAddresses)
            state.SkipWithError("wrong number of addresses");
    }
}

} // namespace

BENCHMARK(BM_FindUrlsInText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindUrlsInFile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQtCoreBenchmarks(argc, argv);
}

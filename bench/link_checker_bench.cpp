// The owner's side of a long link check: 100,000 results (local files, so the network is
// not what is measured) reach the owner's event loop, which must stay free meanwhile. A
// 10 ms timer on the owner's thread records the longest gap between its ticks while the
// results come; the time of the Enqueue call itself is told apart.
#include "support/qt_core_benchmarks.h"
#include "web/link_checker.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace {

// The CPU time of the calling thread: on a loaded machine the wall time of one step says
// more about the other programs than about the step.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_OwnerStaysFreeDuringResults(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.html"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write("<title>x</title>");
    out.close();
    QList<TLinkCheckJob> jobs;
    for (int i = 0; i < state.range(0); ++i)
        jobs.append({i, file});

    qint64 longestGap = 0;
    for (auto _ : state) {
        TLinkChecker checker;
        int results = 0;
        QObject::connect(&checker, &TLinkChecker::Checked, [&results] { ++results; });
        QEventLoop loop;
        QObject::connect(&checker, &TLinkChecker::RunFinished, &loop, &QEventLoop::quit);
        QElapsedTimer sinceTick;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
        });
        sinceTick.start();
        ticker.start(10);
        QElapsedTimer enqueue;
        enqueue.start();
        const double enqueueCpu = ThreadCpuMs();
        checker.Enqueue(jobs);
        state.counters["enqueue_ms"] = static_cast<double>(enqueue.elapsed());
        state.counters["enqueue_cpu_ms"] = ThreadCpuMs() - enqueueCpu;
        sinceTick.restart();  // the gaps of the delivery alone from here
        loop.exec();
        benchmark::DoNotOptimize(results);
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longestGap);
}
BENCHMARK(BM_OwnerStaysFreeDuringResults)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunQtCoreBenchmarks(argc, argv);
}

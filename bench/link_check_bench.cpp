// The main window checking every row of a list of 100,000 bookmarks: the real window, its
// real checker and 100,000 real answers (the bookmarks name local files, so no network sets
// the pace). Measured: the longest time the window's event loop was kept from running, the
// number of list updates (each repaints the visible rows), and the time until the completion
// notice.
#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/notice_center.h"
#include "settings/options.h"
#include "support/qt_widget_benchmarks.h"
#include "store/my_bookmark.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

constexpr qint32 kCategory = 1;

std::unique_ptr<TMyBookmark> ListOfLocalFiles(int bookmarks, const QStringList& files)
{
    auto collection = std::make_unique<TMyBookmark>();
    TMyBookmarkItem& category = collection->Add();
    category.ID = kCategory;
    category.RootType = 0;
    category.RootID = -1;
    category.Title = QStringLiteral("Everything");
    category.vsStyle = QStringLiteral("000");
    for (int i = 0; i < bookmarks; ++i) {
        TMyBookmarkItem& item = collection->Add();
        item.ID = 3 + 2 * i;
        item.RootType = 1;
        item.RootID = kCategory;
        item.Title = QStringLiteral("Bookmark %1").arg(i);
        item.URL = files[i % files.size()];
        item.vsStyle = QStringLiteral("000");
        item.SiteStatus = -1;
    }
    return collection;
}

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest gap between two turns of the event loop, seen by a 1 ms timer: on the wall
// clock, and in CPU time of the window's thread (which leaves out the time other programs
// of a busy machine took the processor).
class TStallMeter : public QObject {
public:
    TStallMeter()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longestWall = std::max(m_longestWall, m_clock.restart());
            const double cpu = ThreadCpuMs();
            m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
            m_lastCpu = cpu;
        });
        m_clock.start();
        m_lastCpu = ThreadCpuMs();
        m_timer.start();
    }
    qint64 LongestWallMs() const { return m_longestWall; }
    double LongestCpuMs() const { return m_longestCpu; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longestWall = 0;
    double m_lastCpu = 0;
    double m_longestCpu = 0;
};

void BM_CheckAllRowsOf100000(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QTemporaryDir folder;
    QStringList files;
    for (int i = 0; i < 16; ++i) {
        QFile file(folder.filePath(QStringLiteral("page%1.html").arg(i)));
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("no temporary file");
        file.write(QByteArray(100 + i, 'x'));
        files.append(file.fileName());
    }
    TOptions& options = Options();
    options.ConfirmDelete = false;
    options.AppFile = folder.filePath(QStringLiteral("bench.dat"));
    options.icoFolder = folder.path() + QLatin1Char('/');
    options.RootID = kCategory;

    qint64 longestStall = 0;
    double longestCpuStall = 0;
    qint64 updates = 0;
    double seconds = 1;
    for (auto _ : state) {
        state.PauseTiming();
        TfrmMain form;
        form.Notices()->SetInWindowOnly(true);
        form.SetCollection(ListOfLocalFiles(rows, files));
        form.resize(1000, 700);
        form.show();
        form.FillCategoryTree();
        form.ctvRootClick();
        QApplication::processEvents();
        qint64 listUpdates = 0;
        QObject::connect(form.pnItem->model(), &QAbstractItemModel::dataChanged, [&listUpdates] { ++listUpdates; });
        // The run has ended when its completion notice is out.
        const auto done = [&form] {
            const QList<TNotice>& notices = form.Notices()->Notices();
            return !notices.isEmpty() && notices.last().text == QLatin1String("The checking is completed");
        };
        state.ResumeTiming();

        TStallMeter meter;
        QTimer::singleShot(0, &form, [&form] { (*form.Commands)["cmdCheckItems"]->trigger(); });
        QElapsedTimer limit;
        limit.start();
        QApplication::processEvents();
        while (!done() && limit.elapsed() < 600000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);

        state.PauseTiming();
        longestStall = std::max(longestStall, meter.LongestWallMs());
        longestCpuStall = std::max(longestCpuStall, meter.LongestCpuMs());
        updates = listUpdates;
        seconds = double(limit.elapsed()) / 1000.0;
        if (!done())
            state.SkipWithError("the run did not end");
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["longest_stall_ms"] = double(longestStall);
    state.counters["longest_stall_cpu_ms"] = longestCpuStall;
    state.counters["list_updates"] = double(updates);
    state.counters["list_updates_per_s"] = double(updates) / seconds;
}
BENCHMARK(BM_CheckAllRowsOf100000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunQtWidgetBenchmarks(argc, argv);
}

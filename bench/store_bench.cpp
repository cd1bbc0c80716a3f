// The store with 100,000 bookmarks in 5,000 categories: load, save, the bare cipher over the
// same bytes (the floor), and the lookups a view makes per row.
#include "support/cipher_floor.h"
#include "support/database_generator.h"

#include "store/database_key.h"
#include "store/decryption.h"
#include "store/encryption.h"
#include "store/my_bookmark.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

const QString kKey = QString::fromLatin1(kDefaultDatabaseKey);

struct TFixture {
    TFixture()
    {
        TDatabaseGenerator::Fill(Bookmarks, TDatabaseGenerator::TShape());
        Path = Dir.filePath("bench.dat");
        Bookmarks.SaveToFile(Path, kKey, Path);
        Plain = Bookmarks.SaveToText(Path);
        QBuffer source(&Plain);
        source.open(QIODevice::ReadOnly);
        QBuffer sink(&Encrypted);
        sink.open(QIODevice::WriteOnly);
        TEncryption(kKey.toUtf8(), &sink).Encrypt(&source);
    }

    QTemporaryDir Dir;
    TMyBookmark Bookmarks;
    QString Path;
    QByteArray Plain;
    QByteArray Encrypted;
};

TFixture& Fixture()
{
    static TFixture fixture;
    return fixture;
}

// Takes bytes and forgets them: the bare cipher runs are timed without filling a buffer
// (fresh pages of a 60 MB buffer cost more than the cipher on this machine).
class TNullSink : public QIODevice {
public:
    TNullSink() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        Written += size;
        return size;
    }

public:
    qint64 Written = 0;
};

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * Fixture().Plain.size());
    state.counters["plain_MB"] = double(Fixture().Plain.size()) / 1e6;
}

void BM_LoadFromFile(benchmark::State& state)
{
    for (auto _ : state) {
        TMyBookmark bookmarks;
        const TLoadStatus status = bookmarks.LoadFromFile(Fixture().Path, kKey);
        if (status != TLoadStatus::Loaded || bookmarks.Count() != Fixture().Bookmarks.Count())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(bookmarks.Count());
        state.PauseTiming(); // freeing the records is not part of the load
        bookmarks.Clear();
        state.ResumeTiming();
    }
    SetBytes(state);
}

void BM_SaveToFile(benchmark::State& state)
{
    const QString path = Fixture().Dir.filePath("save.dat");
    for (auto _ : state)
        Fixture().Bookmarks.SaveToFile(path, kKey, path);
    SetBytes(state);
}

void BM_ParseText(benchmark::State& state)
{
    for (auto _ : state) {
        TMyBookmark bookmarks;
        bookmarks.LoadFromText(Fixture().Plain);
        benchmark::DoNotOptimize(bookmarks.Count());
        state.PauseTiming();
        bookmarks.Clear();
        state.ResumeTiming();
    }
    SetBytes(state);
}

void BM_BuildText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Fixture().Bookmarks.SaveToText(Fixture().Path));
    SetBytes(state);
}

void BM_EncryptBare(benchmark::State& state)
{
    for (auto _ : state) {
        QBuffer source(&Fixture().Plain);
        source.open(QIODevice::ReadOnly);
        TNullSink sink;
        TEncryption(kKey.toUtf8(), &sink).Encrypt(&source);
        benchmark::DoNotOptimize(sink.Written);
    }
    SetBytes(state);
}

void BM_DecryptBare(benchmark::State& state)
{
    for (auto _ : state) {
        QBuffer source(&Fixture().Encrypted);
        source.open(QIODevice::ReadOnly);
        TNullSink sink;
        TDecryption(kKey.toUtf8(), Fixture().Encrypted.size(), &source).Decrypt(&sink);
        benchmark::DoNotOptimize(sink.Written);
    }
    SetBytes(state);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Load and save beside the floor, all three in every iteration so that they share the
// machine's conditions; the ratios are medians of the thread's CPU time (robust while other
// programs take the processors), the wall-clock ratios are shown beside them.
void BM_LoadSaveVsCipherFloor(benchmark::State& state)
{
    const QString savePath = Fixture().Dir.filePath("ratio.dat");
    std::vector<double> floorCpu, loadCpu, saveCpu, floorWall, loadWall, saveWall;
    for (auto _ : state) {
        TCostClock clock;
        benchmark::DoNotOptimize(CipherFloor(Fixture().Path, kKey.toUtf8()));
        clock.Lap(floorCpu, floorWall);
        TMyBookmark bookmarks;
        if (bookmarks.LoadFromFile(Fixture().Path, kKey) != TLoadStatus::Loaded)
            state.SkipWithError("load failed");
        clock.Lap(loadCpu, loadWall);
        bookmarks.SaveToFile(savePath, kKey, savePath);
        clock.Lap(saveCpu, saveWall);
        state.SetIterationTime(loadWall.back() + saveWall.back());
        state.PauseTiming();
        bookmarks.Clear();
        state.ResumeTiming();
    }
    const double floor = Median(floorCpu);
    state.counters["floor_cpu_ms"] = floor * 1e3;
    state.counters["load_cpu_ms"] = Median(loadCpu) * 1e3;
    state.counters["save_cpu_ms"] = Median(saveCpu) * 1e3;
    state.counters["load_x_floor"] = Median(loadCpu) / floor;
    state.counters["load_save_x_floor"] = (Median(loadCpu) + Median(saveCpu)) / floor;
    state.counters["load_x_floor_wall"] = Median(loadWall) / Median(floorWall);
    state.counters["load_save_x_floor_wall"]
        = (Median(loadWall) + Median(saveWall)) / Median(floorWall);
}

// What a view rebuild asks per row: the parent's position, whether it is a category, and
// the bookmark count of a category.
void BM_ViewRowLookups(benchmark::State& state)
{
    const TMyBookmark& bookmarks = Fixture().Bookmarks;
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < bookmarks.Count(); ++i) {
            const TMyBookmarkItem& item = bookmarks.Items(i);
            sum += bookmarks.IndexOfID(item.RootID);
            sum += bookmarks.CategoryExists(item.RootID);
            sum += bookmarks.ChildBookmarkCount(item.ID);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = bookmarks.Count();
}

// Every category's subtree counted, as the tree view's labels might.
void BM_CountDescendantsAllCategories(benchmark::State& state)
{
    const TMyBookmark& bookmarks = Fixture().Bookmarks;
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < bookmarks.Count(); ++i) {
            if (bookmarks.Items(i).RootType == 0)
                sum += bookmarks.CountDescendants(bookmarks.Items(i).ID).Bookmarks;
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncryptBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSaveVsCipherFloor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRowLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountDescendantsAllCategories)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The fixture (generate, save, encrypt: seconds of work) is built here, before any
    // timing; built lazily it landed in the first timed iteration of the first benchmark.
    Fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A password-protected database of 100,000 bookmarks: the key derivation alone, the open of
// the sealed file with the key at hand and with the password, beside the open of the same
// collection without a password, and the saves. The goal: an open costs the derivation plus
// at most a fifth over the file without a password.
#include "support/database_generator.h"

#include "store/database_key.h"
#include "store/my_bookmark.h"
#include "store/password_text.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

const QString kKey = QString::fromLatin1(kDefaultDatabaseKey);
const QByteArray kPassword("correct horse battery staple");

struct TFixture {
    TFixture()
    {
        TDatabaseGenerator::Fill(Bookmarks, TDatabaseGenerator::TShape());
        Plain = Dir.filePath("plain.dat");
        Bookmarks.SaveToFile(Plain, kKey, Plain);
        Bookmarks.FileKey = TFileKey::Create(TPassword::FromUtf8(kPassword), TKdfLimits::Default());
        Sealed = Dir.filePath("sealed.dat");
        Bookmarks.SaveToFile(Sealed, kKey, Sealed);
    }

    QTemporaryDir Dir;
    TMyBookmark Bookmarks;
    QString Plain;
    QString Sealed;
};

TFixture& Fixture()
{
    static TFixture fixture;
    return fixture;
}

void Load(benchmark::State& state, const QString& path, const std::shared_ptr<const TFileKey>& key,
          const TPassword* password)
{
    for (auto _ : state) {
        TMyBookmark bookmarks;
        bookmarks.FileKey = key;
        const TLoadStatus status = password ? bookmarks.LoadFromFile(path, kKey, *password)
                                            : bookmarks.LoadFromFile(path, kKey);
        if (status != TLoadStatus::Loaded || bookmarks.Count() != Fixture().Bookmarks.Count())
            state.SkipWithError("load failed");
        state.PauseTiming(); // freeing the records is not part of the load
        bookmarks.Clear();
        state.ResumeTiming();
    }
}

void BM_DeriveKey(benchmark::State& state)
{
    const TKdfLimits limits = TKdfLimits::Default();
    const TPassword password = TPassword::FromUtf8(kPassword);
    const QByteArray salt = Fixture().Bookmarks.FileKey->Salt();
    for (auto _ : state)
        benchmark::DoNotOptimize(TFileKey::Derive(password, salt, limits));
    state.counters["memory_MiB"] = double(limits.Memory >> 20);
    state.counters["passes"] = limits.Passes;
}

void BM_LoadWithoutPassword(benchmark::State& state)
{
    Load(state, Fixture().Plain, nullptr, nullptr);
}

// The sealed file with its key already derived: the cost of the outer layer alone.
void BM_LoadSealedWithKey(benchmark::State& state)
{
    Load(state, Fixture().Sealed, Fixture().Bookmarks.FileKey, nullptr);
}

// What an open with the password costs: the derivation, then the load.
void BM_LoadSealedWithPassword(benchmark::State& state)
{
    const TPassword password = TPassword::FromUtf8(kPassword);
    Load(state, Fixture().Sealed, nullptr, &password);
}

void Save(benchmark::State& state, bool sealed)
{
    TMyBookmark& bookmarks = Fixture().Bookmarks;
    const auto key = bookmarks.FileKey;
    if (!sealed)
        bookmarks.FileKey.reset();
    const QString path = Fixture().Dir.filePath("saved.dat");
    for (auto _ : state)
        bookmarks.SaveToFile(path, kKey, path);
    bookmarks.FileKey = key;
}

void BM_SaveWithoutPassword(benchmark::State& state)
{
    Save(state, false);
}

void BM_SaveSealed(benchmark::State& state)
{
    Save(state, true);
}

} // namespace

BENCHMARK(BM_DeriveKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWithoutPassword)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSealedWithKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSealedWithPassword)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWithoutPassword)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSealed)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture(); // generated and saved before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

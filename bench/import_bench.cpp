// The import sources at a size a long-time user has: a data folder of ten thousand files to
// search for hotlists (one of them a 64 MB file named like one), a hotlist of twenty
// thousand links in a thousand folders, a favorites folder of five thousand shortcuts.
#include "exchange/favorites_reader.h"
#include "exchange/hotlist_reader.h"
#include "exchange/hotlist_search.h"
#include "support/qt_core_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Creates the missing folders first, since opening a file does not: for "a/b/c.dat" the section is
// "a/b". The result of mkpath is not needed, as the open fails without the folder. True means that
// all bytes were taken.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Each folder is closed by its "-" line before the next begins, so the folders lie side by side
// and not inside each other.
QByteArray HotlistText(int folders, int linksPerFolder)
{
    QByteArray text = "Opera Hotlist version 2.0\r\nOptions: encoding = utf8, version=3\r\n\r\n";
    for (int f = 0; f < folders; ++f) {
        text += "#FOLDER\r\n\tID=" + QByteArray::number(f) + "\r\n\tNAME=Folder " + QByteArray::number(f) + "\r\n\r\n";
        for (int l = 0; l < linksPerFolder; ++l) {
            // Numbered across all folders, so every link has its own host: with 20 links per
            // folder, link 4 of folder 3 is number 64.
            const QByteArray n = QByteArray::number(f * linksPerFolder + l);
            text += "#URL\r\n\tNAME=Page " + n + "\r\n\tURL=https://host" + n + ".example/path\r\n"
                    "\tDESCRIPTION=About page " + n + "\r\n\tCREATED=1100000000\r\n\r\n";
        }
        text += "-\r\n\r\n";
    }
    return text;
}

// The files are written before the timed loop, so only the search is measured.
void BM_FindHotlists(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    bool written = true;
    for (int folder = 0; folder < 200 && written; ++folder) {
        for (int file = 0; file < 50 && written; ++file) {
            // File 0 of every tenth folder, 0 to 190, is a hotlist: 20 among the 10,000 files,
            // which is the count checked below. A change to these loops must change that number
            // too.
            const bool hotlist = file == 0 && folder % 10 == 0;
            const QString name = QStringLiteral("%1/app%2/%3").arg(root).arg(folder).arg(file);
            written = WriteFile(name + (hotlist ? QStringLiteral(".adr") : QStringLiteral(".dat")),
                                hotlist ? HotlistText(2, 5) : QByteArray(512, 'x'));
        }
    }
    // Has the hotlists' extension but holds only spaces, 67,108,864 of them. It must not be among
    // the files found, or the count would be 21.
    written = written && WriteFile(root + QStringLiteral("/big/cache.adr"), QByteArray(64 << 20, ' '));
    if (!written) {
        state.SkipWithError("cannot write the data folder");
        return;
    }
    for (auto _ : state) {
        const QStringList found = FindHotlists(root);
        if (found.size() != 20)
            state.SkipWithError("wrong number of hotlists");
    }
}

// 1,000 folders of 20 links make the 20,000 expected. The text is built once, outside the timing,
// and its size gives the throughput in bytes.
void BM_ParseHotlist(benchmark::State& state)
{
    const QByteArray text = HotlistText(1000, 20);
    for (auto _ : state) {
        const TImportedNode top = ParseHotlist(text);
        if (CountImported(top).Bookmarks != 20000)
            state.SkipWithError("wrong number of links");
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

// 100 folders of 50 shortcuts make the 5,000 expected.
void BM_ReadFavoritesFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    bool written = true;
    for (int folder = 0; folder < 100 && written; ++folder) {
        for (int file = 0; file < 50 && written; ++file) {
            // The address depends on the file number alone, so the same 50 addresses return in
            // every folder; the count holds only if repeated addresses are kept.
            written = WriteFile(QStringLiteral("%1/Folder %2/Page %3.url").arg(dir.path()).arg(folder).arg(file),
                                "[InternetShortcut]\r\nURL=https://host" + QByteArray::number(file) + ".example/\r\n");
        }
    }
    if (!written) {
        state.SkipWithError("cannot write the favorites folder");
        return;
    }
    for (auto _ : state) {
        const TImportedNode top = ReadFavoritesFolder(dir.path());
        if (CountImported(top).Bookmarks != 5000)
            state.SkipWithError("wrong number of shortcuts");
    }
}

} // namespace

// None of the three takes an argument: the sizes are fixed in the functions, next to the counts
// they are checked against.
BENCHMARK(BM_FindHotlists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseHotlist)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFavoritesFolder)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQtCoreBenchmarks(argc, argv);
}

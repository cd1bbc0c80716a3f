#include "fuzz_support.h"

#include "exchange/import_error.h"
#include "exchange/imported_tree.h"
#include "store/my_bookmark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kAppFile = QStringLiteral("fuzz.dat");
constexpr double kImportTime = 45000.0; // a fixed "now", so two saves can be compared

QString ScratchFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/linkhoard-fuzz-XXXXXX"));
    if (!folder.isValid())
        FuzzFailure("no scratch folder");
    return folder.path();
}

// Whether a text came back as it went in. The format cannot carry a literal "~10~" or "~13~"
// (they are its line breaks) nor a lone surrogate (written as U+FFFD): such texts are not
// compared.
bool SameText(const QString& written, const QString& read)
{
    const bool comparable = !written.contains(u'~')
        && std::none_of(written.cbegin(), written.cend(), [](QChar c) { return c.isSurrogate(); });
    return !comparable || written == read;
}

} // namespace

void StartFuzzApplication()
{
    static int argc = 1;
    static char name[] = "linkhoard-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString FuzzFile(const QString& name, const QByteArray& bytes)
{
    const QString path = ScratchFolder() + '/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        FuzzFailure("cannot write the scratch file");
    return path;
}

void CheckTreeSurvivesTheDatabase(const TImportedNode& top)
{
    TMyBookmark collection;
    try {
        AddImportedTree(collection, top, kImportTime);
    } catch (const TImportError&) {
        return; // nested too deep: refused, nothing added
    }
    TMyBookmark loaded;
    if (loaded.LoadFromText(collection.SaveToText(kAppFile)) != TLoadStatus::Loaded)
        FuzzFailure("an imported tree saves to a text that does not load");
    if (loaded.Count() != collection.Count())
        FuzzFailure("records of an imported tree are lost on save and load");
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& made = collection.Items(i);
        const TMyBookmarkItem& back = loaded.Items(i);
        if (!SameText(made.Title, back.Title) || !SameText(made.URL, back.URL) || !SameText(made.Note, back.Note)
            || !SameText(made.Keywords, back.Keywords) || !SameText(made.Browser, back.Browser))
            FuzzFailure("a text of an imported record changes on save and load");
    }
    // Dates the file cannot hold load as "now" once; from then on the text must stay.
    CheckDatabaseTextIsStable(loaded.SaveToText(kAppFile));
}

void CheckDatabaseTextIsStable(const QByteArray& plain)
{
    TMyBookmark first;
    if (first.LoadFromText(plain) != TLoadStatus::Loaded)
        return;
    const QByteArray saved = first.SaveToText(kAppFile);
    TMyBookmark second;
    if (second.LoadFromText(saved) != TLoadStatus::Loaded)
        FuzzFailure("a saved database text does not load");
    if (second.SaveToText(kAppFile) != saved)
        FuzzFailure("a database text changes on save and load");
}

void FuzzFailure(const char* what)
{
    std::fprintf(stderr, "FUZZ FAILURE: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

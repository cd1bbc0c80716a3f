// lh-gendb OUT [--bookmarks N] [--categories N] [--seed N] [--key KEY] [--html FILE]: writes a
// generated database file, e.g. to measure start-up with a large database; --html also writes
// the same bookmarks as a Netscape bookmark file, to load them into other bookmark tools.
#include "support/database_generator.h"
#include "support/netscape_file.h"

#include "store/database_key.h"
#include "store/my_bookmark.h"
#include "store/store_error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

// Works in three steps: the arguments are read into a shape, the collection is filled and saved as
// a database, and the HTML copy is written last from the same collection in memory. It returns 2
// for wrong arguments, before anything is generated or written, and 1 when a file cannot be
// written.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    TDatabaseGenerator::TShape shape;
    QString key = QString::fromLatin1(kDefaultDatabaseKey);
    QString out;
    QString html;
    bool explicitCategories = false;
    // An option takes its value with ++i, so the value is not seen again as OUT: in "--bookmarks
    // 500 a.dat" the loop goes from index 0 to 2. An option in last place has no value and ends in
    // the usage text, as does a second OUT.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        bool ok = true;
        if (a == "--bookmarks" && hasValue) {
            shape.Bookmarks = arguments[++i].toInt(&ok);
        } else if (a == "--categories" && hasValue) {
            shape.Categories = arguments[++i].toInt(&ok);
            explicitCategories = true;
        } else if (a == "--seed" && hasValue) {
            shape.Seed = arguments[++i].toUInt(&ok);
        } else if (a == "--key" && hasValue) {
            key = arguments[++i];
        } else if (a == "--html" && hasValue) {
            html = arguments[++i];
        } else if (!a.startsWith("--") && out.isEmpty()) {
            out = a;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "usage: lh-gendb OUT [--bookmarks N] [--categories N] [--seed N] "
                                 "[--key KEY] [--html FILE]\n");
            return 2;
        }
    }
    if (out.isEmpty() || shape.Bookmarks < 0) {
        std::fprintf(stderr, "usage: lh-gendb OUT [--bookmarks N] [--categories N] [--seed N] "
                             "[--key KEY] [--html FILE]\n");
        return 2;
    }
    // Decided after the loop because --bookmarks may follow other options. 500 bookmarks give 25
    // categories; 10 would give 0 and are raised to 1.
    if (!explicitCategories)
        shape.Categories = std::max(1, shape.Bookmarks / 20);

    TMyBookmark bookmarks;
    TDatabaseGenerator::Fill(bookmarks, shape);
    try {
        bookmarks.SaveToFile(out, key, QFileInfo(out).absoluteFilePath());
    } catch (const TStoreError& error) {
        std::fprintf(stderr, "lh-gendb: %s\n", error.what());
        return 1;
    }
    if (!html.isEmpty()) {
        QSaveFile file(html);
        const QByteArray bytes = NetscapeBookmarkFile(bookmarks);
        // QSaveFile replaces the target only in commit(), which is reached only after a complete
        // write, so a failure leaves an earlier HTML file as it was. The database is already saved
        // by then and stays.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            std::fprintf(stderr, "lh-gendb: %s: %s\n", qPrintable(html), qPrintable(file.errorString()));
            return 1;
        }
    }
    std::printf("%d categories, %d bookmarks -> %s\n", bookmarks.CategoryCount(),
                bookmarks.BookmarkCount(), qPrintable(out));
    return 0;
}

#include "store/database_writer.h"

#include "store/database_text_builder.h"
#include "store/my_bookmark.h"

namespace {

qsizetype ExpectedSize(const TMyBookmark& bookmarks, const QString& appFile)
{
    // Keys and numbers take about 330 bytes a record; a UTF-16 unit takes at most three
    // bytes unless it is a line break (four, rare enough to be met by growing).
    qsizetype units = appFile.size() + bookmarks.CollectionPassword.size();
    for (int i = 0; i < bookmarks.Count(); ++i) {
        const TMyBookmarkItem& r = bookmarks.Items(i);
        units += r.Title.size() + r.URL.size() + r.Note.size() + r.Keywords.size()
            + r.Login.size() + r.Password.size() + r.IconFile.size() + r.Browser.size()
            + r.Hotkey.size() + r.vsStyle.size() + r.Description.size();
    }
    return 256 + qsizetype(bookmarks.Count()) * 400 + 3 * units;
}

} // namespace

QByteArray TDatabaseWriter::Write(const TMyBookmark& bookmarks, const QString& appFile)
{
    TDatabaseTextBuilder out(ExpectedSize(bookmarks, appFile));
    out.Header(bookmarks.CollectionPassword, appFile);
    for (int i = 0; i < bookmarks.Count(); ++i)
        out.Record(bookmarks.Items(i));
    out.End();
    return out.Take();
}

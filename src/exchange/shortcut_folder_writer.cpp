#include "exchange/export_writer_kinds.h"

#include "exchange/shortcut_file.h"
#include "store/my_bookmark_item.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

// The folder format: each category a folder below the output folder, each bookmark a
// shortcut file in its category's folder. Nothing goes into the text.

namespace {

class TShortcutFolderWriter : public TExportWriter {
public:
    explicit TShortcutFolderWriter(const TExportContext& context)
        : m_root(context.OutputFolder)
    {
    }
    int Prologue(TExportText&) override { return 0; }
    void Header(TExportText&, const TMyBookmarkItem& category, int, int) override
    {
        const QString parent = m_folders.isEmpty() ? m_root : m_folders.last();
        // Below a folder that could not be made nothing is written.
        QString folder;
        if (!parent.isEmpty()) {
            folder = parent + CleanShortcutName(category.Title) + QLatin1Char('/');
            if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
                folder.clear();
        }
        m_folders.append(folder);
    }
    void Bookmark(TExportText&, const TMyBookmarkItem& bookmark, int, int) override
    {
        // A shortcut that cannot be written is skipped, as are the others of that folder.
        if (!m_folders.isEmpty() && !m_folders.last().isEmpty())
            WriteShortcutFile(m_folders.last(), bookmark.Title, bookmark.URL);
    }
    void SubCategoriesEnd(TExportText&) override { }
    void Footer(TExportText&, const TMyBookmarkItem&, int) override { m_folders.removeLast(); }
    void Epilogue(TExportText&) override { }

private:
    QString m_root;
    QStringList m_folders; // of the categories being written; empty for one not made
};

} // namespace

std::unique_ptr<TExportWriter> MakeShortcutFolderWriter(const TExportContext& context)
{
    return std::make_unique<TShortcutFolderWriter>(context);
}

#include "mainwindow/bookmark_commands.h"

#include "dialogs/folder_chooser.h"
#include "exchange/export_formats.h"
#include "exchange/shortcut_file.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/frm_main.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/my_bookmark.h"

#include <QAction>
#include <QFileInfo>

// "Save to file(s)": a shortcut file for each selected bookmark, in a folder the user picks.

void TBookmarkCommands::mnuItemSavetofilesClick()
{
    const TMyBookmark* collection = FForm.Collection();
    const QList<int> ids = FForm.pnItem->SelectedBookmarkIDs();
    if (!collection || ids.isEmpty()) {
        FForm.ShowNotice(StateText("Error"), QStringLiteral("No selected items"), 4);
        return;
    }
    const QString caption = (*FForm.Commands)[QStringLiteral("mnuItemSavetofiles")]->text().remove(QLatin1Char('&'));
    const QString start =
        QFileInfo(DefaultExportPath(TExportFormat::InternetExplorer, Options().AppDataFolder)).absolutePath();
    const QString folder = ChooseFolder(&FForm, caption, start);
    if (folder.isEmpty())
        return;
    for (int id : ids) {
        const int position = collection->IndexOfID(id);
        if (position < 0)
            continue;
        const TMyBookmarkItem& item = collection->Items(position);
        // One that cannot be written is skipped; the others still are.
        if (!item.Deleted && item.RootType != 0)
            WriteShortcutFile(folder, item.Title, item.URL);
    }
}

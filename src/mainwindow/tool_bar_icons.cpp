/*
 * Gives the tool bar commands their icons from one table. SetToolBarIcons walks through it, looks
 * each command up by name and sets the icon on its action. The commands must therefore be
 * registered before the call, or they are passed over.
 */
#include "mainwindow/tool_bar_icons.h"

#include "mainwindow/icon_images.h"
#include "mainwindow/main_commands.h"

#include <QIcon>
#include <QStyle>

namespace {

// One row of the table. A row needs either a theme icon name with a fallback, or an image of our
// own.
struct TToolBarIcon {
    const char* command;
    // Null only in rows that name an own image, where it is not read.
    const char* themeIcon; // freedesktop icon name
    // Used when the icon theme lacks the name. Rows with an own image hold SP_CustomBase here
    // merely to fill the field.
    QStyle::StandardPixmap fallback;
    // Our own image, for commands no theme or style image says well (the style's tick and
    // disk read as "apply" and "save").
    const char* ownImage = nullptr;
};

// Rows are found by command name, so their order has no effect, and several commands may share an
// icon, as cmdRefresh and cmdReload do. A row that leaves out the last field gets a null own
// image.
constexpr TToolBarIcon kToolBarIcons[] = {
    // Category tool bar
    {"cmdRefresh", "view-refresh", QStyle::SP_BrowserReload},
    {"cmdRootAdd", "folder-new", QStyle::SP_FileDialogNewFolder},
    {"cmdRootAddSub", "list-add", QStyle::SP_FileDialogNewFolder},
    {"cmdRootEdit", "document-properties", QStyle::SP_FileDialogDetailedView},
    {"cmdRootDel", "edit-delete", QStyle::SP_TrashIcon},
    {"cmdColDn", "go-up", QStyle::SP_ArrowUp},
    {"cmdColUp", "go-down", QStyle::SP_ArrowDown},
    // Bookmark tool bar
    {"cmdItemAdd", "bookmark-new", QStyle::SP_FileIcon},
    {"cmdItemEdit", "document-properties", QStyle::SP_FileDialogDetailedView},
    {"cmdItemDel", "edit-delete", QStyle::SP_TrashIcon},
    {"cmdOpen", "web-browser", QStyle::SP_DialogOpenButton},
    {"cmdFind", "edit-find", QStyle::SP_FileDialogContentsView},
    {"cmdItemMarked", nullptr, QStyle::SP_CustomBase, "tool_marked"},
    {"cmdCheckItems", nullptr, QStyle::SP_CustomBase, "tool_check_links"},
    {"cmdExplorerTyped", "go-jump", QStyle::SP_ArrowRight},
    {"cmdOptions", "preferences-system", QStyle::SP_ComputerIcon},
    // Compact tool bar
    {"cmdRefreshCM", "view-refresh", QStyle::SP_BrowserReload},
    {"cmdOpenCM", "web-browser", QStyle::SP_DialogOpenButton},
    {"cmdRootAdv", "folder", QStyle::SP_DirIcon},
    {"cmdNormal", "view-restore", QStyle::SP_TitleBarMaxButton},
    {"cmdExitCM", "application-exit", QStyle::SP_DialogCloseButton},
    // Browser panel's tool bar
    {"cmdBack", "go-previous", QStyle::SP_ArrowBack},
    {"cmdForward", "go-next", QStyle::SP_ArrowForward},
    {"cmdStop", "process-stop", QStyle::SP_BrowserStop},
    {"cmdReload", "view-refresh", QStyle::SP_BrowserReload},
    {"cmdWebGo", "go-jump", QStyle::SP_ArrowRight},
    {"cmdWebFind", "edit-find", QStyle::SP_FileDialogContentsView},
    {"cmdSaveWeb", "document-save", QStyle::SP_DialogSaveButton},
    {"cmdAddURL", "bookmark-new", QStyle::SP_FileIcon},
    {"cmdOpebWeb", "document-open", QStyle::SP_DialogOpenButton},
    {"cmdBlock", "dialog-cancel", QStyle::SP_DialogNoButton},
    {"cmdInformation", "text-html", QStyle::SP_FileDialogInfoView},
    {"cmdWebClear", "edit-clear", QStyle::SP_DialogResetButton},
    {"cmdWEB01", "internet-web-browser", QStyle::SP_DesktopIcon},
    {"cmdWEB02", "text-x-generic", QStyle::SP_FileDialogDetailedView},
    {"cmdAccesories", "view-list-details", QStyle::SP_FileDialogListView},
};

} // namespace

void SetToolBarIcons(TMainCommands& commands, const QStyle& style)
{
    for (const TToolBarIcon& entry : kToolBarIcons) {
        // A name without a registered command gives null and its row is skipped, so a mistyped
        // name shows up only as a missing icon.
        QAction* action = commands.find(QString::fromLatin1(entry.command));
        if (!action)
            continue;
        // An own image comes before the theme: cmdItemMarked gets "tool_marked", while cmdFind
        // gets the theme's "edit-find" or, failing that, the style's SP_FileDialogContentsView.
        if (entry.ownImage)
            action->setIcon(PanelImage(QString::fromLatin1(entry.ownImage)));
        else
            action->setIcon(QIcon::fromTheme(QString::fromLatin1(entry.themeIcon), style.standardIcon(entry.fallback)));
    }
}

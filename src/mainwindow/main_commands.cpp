#include "mainwindow/main_commands.h"

#include "product_version.h"

#include <QAction>
#include <QWidget>

#include <stdexcept>

namespace {

// name, English caption, shortcut, built in this version
struct TCommandEntry {
    const char* name;
    const char* caption;
    const char* shortcut;
    bool available;
};

// Grouped by where they appear; the menus and tool bars pick them from here by name.
constexpr TCommandEntry kCommands[] = {
    // File menu
    {"mnuSave", "Save", "Ctrl+S", true},
    {"mnuSavetofile", "Save to File", "Ctrl+Alt+F", false},
    {"mnuSourcefile", "Source file", "Ctrl+T", false},
    {"mnuSetpassword", "Set password", "", true},
    {"mnuRemovepassword", "Remove password", "", true},
    {"mnuImport", "Import", "Ctrl+I", false},
    {"mnuExport", "Export", "Ctrl+E", false},
    {"mnuPrint", "Print", "Ctrl+P", false},
    {"mnuPrintsetup", "Print Setup", "", false},
    {"mnuExit", "Exit", "", true},
    // Edit menu
    {"mnuFindbookmark", "Find", "Ctrl+F", false},
    {"mnuFindbookmarkAgain", "Find again", "F3", false},
    {"mnuSelectallbookmarks", "Select all bookmarks", "Ctrl+A", false},
    {"mnuInvertselection", "Invert selection", "Ctrl+X", false},
    {"mnuTitle", "Title", "Ctrl+F1", true},
    {"mnuURL", "URL", "Ctrl+F2", true},
    {"mnuDescription", "Description", "Ctrl+F3", true},
    {"mnuKeywords", "Keywords", "", true},
    {"mnuRaiting", "Rating", "Ctrl+F4", true},
    {"mnuVisits", "Visits", "Ctrl+F5", true},
    // View menu and its Application submenu
    {"mnuCategories", "Categories", "Ctrl+L", true},
    {"mnuBrowser", "Browser", "Ctrl+B", true},
    {"mnuVerticalsplit", "Vertical split", "Ctrl+Alt+V", true},
    {"mnuHorizontalsplit", "Horizontal split", "Ctrl+Alt+H", true},
    {"mnuList", "List", "Ctrl+Alt+L", true},
    {"mnuDetails", "Details", "Ctrl+Alt+D", true},
    {"mnuPrgNormal", "Normal", "F7", true},
    {"mnuPrgCompact", "Compact", "F8", true},
    {"mnuPrgBrowser", "Browser", "F9", true},
    {"mnuPreferences", "Preferences", "Ctrl+O", false},
    // Service menu
    {"mnuSelectbyalphabet", "Select by alphabet", "", false},
    {"mnuDomains", "Used domains", "", false},
    {"mnuTransformation", "Transformation", "", false},
    {"mnuGetURLs", "Grab from open windows", "", false},
    {"mnuExplorerTyped", "Explorer typed", "", false},
    {"mnuShowInternetExplorerversion", "Show Internet Explorer version", "", false},
    {"mnuShowInternetOptions", "Show Internet Options", "", false},
    {"mnuOpenNewsClient", "Open News Client", "", false},
    {"mnuOpenCalendar", "Open Calendar", "", false},
    {"mnuOpenNetmeeting", "Open Net Meeting", "", false},
    {"mnuOpenFolders", "Open Folders", "", false},
    {"mnuOpenRegistry", "Open Registry", "", false},
    {"mnuOpenOutlook", "Open Outlook", "", false},
    // Help menu
    {"mnuHelp1", "Help", "F1", false},
    {"mnuHomepage", "Home page", "F10", false},
    {"mnuBagreport", "Bug report", "F11", false},
    {"mnuAbout", "About", "F12", false},
    // Category tree popup pmRoots (shortcuts act while the tree has the focus)
    {"mnuRootProperties", "Properties", "F5", false},
    {"mnuRootAdd", "Add", "Ins", false},
    {"mnuRootEdit", "Edit", "F2", true},
    {"mnuRootDelete", "Delete", "Del", false},
    {"mnuRootBold", "Bold", "Ctrl+B", false},
    {"mnuRootUnderline", "Underline", "Ctrl+U", false},
    {"mnuRootItalic", "Italic", "Ctrl+I", false},
    {"mnuRootMarkColor", "Color", "Ctrl+F", false},
    {"mnuRootClearallmarks", "Reset marks", "Ctrl+R", false},
    // Bookmark list popup pmItem (shortcuts act while the list has the focus)
    {"mnuItemOpen", "Open", "Ctrl+O", false},
    {"mnuItemOpenall", "Open all", "", false},
    {"mnuOpenInternal", "Open Internal", "Ctrl+Alt+O", false},
    {"mnuItemAdd", "Add", "Ins", false},
    {"mnuItemProperties", "Properties", "F5", false},
    {"mnuItemEdit", "Edit", "F2", true},
    {"mnuItemDelete", "Delete", "Del", false},
    {"mnuItemCopyURL", "Copy URL", "Ctrl+C", false},
    {"mnuItemSelectAll", "Select all bookmarks", "Ctrl+A", false},
    {"mnuItemBold", "Bold", "Ctrl+B", false},
    {"mnuItemUnderline", "Underline", "Ctrl+U", false},
    {"mnuItemItalic", "Italic", "Ctrl+I", false},
    {"mnuItemMarkColor", "Color", "Ctrl+F", false},
    {"mnuItemClearAllMarks", "Reset marks", "Ctrl+R", false},
    {"mnuItemCheck", "Check", "Ctrl+W", false},
    {"mnuItemSavetofiles", "Save to File", "Ctrl+Alt+S", false},
    // Panel popups: hiding panels
    {"mnuRootHidepanel", "Hide panel", "", true},
    {"mnuWebHidepanel", "Hide panel", "", true},
    {"mnuRootInfoHodepanel", "Hide panel", "", true},
    {"mnuItemInfoHidepanel", "Hide panel", "", true},
    {"mnuRootHHide", "Hide", "", true},
    {"mnuItemHHide", "Hide", "", true},
    // Tray menu pmTrayIcon
    {"mnuTShowInterface", kProductTitle, "", true},
    {"mnuTPreferences", "Preferences", "", false},
    {"mnuTClose", "Exit", "", true},
    // Category tool bar tbRoot
    {"cmdRefresh", "Refresh", "", true},
    {"cmdRootAdd", "Add Category", "", false},
    {"cmdRootAddSub", "Add Sub Category", "", false},
    {"cmdRootEdit", "Edit", "", false},
    {"cmdRootDel", "Delete", "", false},
    {"cmdColDn", "Close", "", true},
    {"cmdColUp", "Open", "", true},
    // Bookmark tool bar tbItem
    {"cmdItemAdd", "Add", "", false},
    {"cmdItemEdit", "Edit", "", false},
    {"cmdItemDel", "Delete", "", false},
    {"cmdOpen", "Open", "", false},
    {"cmdFind", "Find", "", false},
    {"cmdItemMarked", "Marked", "", false},
    {"cmdCheckLinks", "Check the links", "", false},
    {"cmdExplorerTyped", "Explorer typed", "", false},
    {"cmdOptions", "Preferences", "", false},
    // Compact tool bar pRootAdv
    {"cmdRefreshCM", "Refresh", "", true},
    {"cmdOpenCM", "Open", "", false},
    {"cmdRootAdv", "Categories", "", false},
    {"cmdNormal", "Normal", "", true},
    {"cmdExitCM", "Exit", "", true},
    // Internal browser tool bars (built with the browser panel's own commands)
    {"cmdBack", "Back", "", false},
    {"cmdForward", "Forward", "", false},
    {"cmdStop", "Stop", "", false},
    {"cmdReload", "Refresh", "", false},
    {"cmdWebClear", "Clear", "", false},
    {"cmdBlock", "Block popup windows", "", false},
    {"cmdInformation", "Page source", "", false},
    {"cmdWEB01", "Activate browser", "", false},
    {"cmdWEB02", "Activate browser informations", "", false},
    {"cmdAccesories", "Accesories", "", false},
    {"cmdWebGo", "Go", "", false},
    {"cmdWebFind", "Find", "", false},
    {"cmdSaveWeb", "Save", "", false},
    {"cmdOpebWeb", "Open", "", false},
    {"cmdAddURL", "Add Bookmark", "", false},
    {"mnuViewPageSourceHtml", "View page source as HTML", "", false},
    {"mnuViewPageSourceText", "View page source as text", "", false},
    {"mnuViewPageSourceHtmlAsStrings", "View page source as HTML list", "", false},
    {"mnuViewPageSourceTextAStrings", "View page source as text list", "", false},
    {"mnuViewPageLinksAsAList", "View page links as a list", "", false},
    {"mnuViewPageImagesAsAList", "View page images as a list", "", false},
    {"mnuViewPageFieldsAsAList", "View page fields as a list", "", false},
    {"mnuViewPagePropertiesAsAList", "View page properties as a list", "", false},
    {"mnuEncoding", "Change page encoding", "", false},
    {"mnuZoom", "Change page text size", "", false},
    {"mnuScrolltothetop", "Scroll to the top", "", false},
    {"mnuScrollToPosition", "Scroll to the position", "", false},
    {"mnuScrolltothebottom", "Scroll to the bottom", "", false},
};

} // namespace

TMainCommands::TMainCommands(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    for (const TCommandEntry& entry : kCommands)
        make(QString::fromLatin1(entry.name), QString::fromLatin1(entry.caption),
             QKeySequence(QString::fromLatin1(entry.shortcut)), entry.available);
}

QAction* TMainCommands::make(const QString& name, const QString& caption,
                             const QKeySequence& shortcut, bool available)
{
    auto* action = new QAction(caption, m_window);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setToolTip(caption);
    action->setEnabled(available);
    action->setProperty("lhAvailable", available);
    m_byName.insert(name, action);
    m_ordered.append(action);
    return action;
}

QAction* TMainCommands::operator[](const QString& name) const
{
    QAction* action = find(name);
    if (!action)
        throw std::out_of_range("Unknown command " + name.toStdString());
    return action;
}

QAction* TMainCommands::find(const QString& name) const
{
    return m_byName.value(name, nullptr);
}

void TMainCommands::SetAvailable(const QString& name, bool available)
{
    QAction* action = (*this)[name];
    action->setProperty("lhAvailable", available);
    action->setEnabled(available);
}

bool TMainCommands::IsAvailable(const QString& name) const
{
    return (*this)[name]->property("lhAvailable").toBool();
}

void TMainCommands::Enable(const QString& name, bool enabled)
{
    QAction* action = (*this)[name];
    action->setEnabled(enabled && action->property("lhAvailable").toBool());
}

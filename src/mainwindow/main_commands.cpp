/*
 * Builds the window's actions from one static table and runs their work through a single guarded
 * path. The constructor turns each table row into a QAction and files it by name with its access
 * level; handlers attached through Provide later arrive at Run, which looks that level up. The
 * private run then applies the password gate, gives way to an active test hook, or does the work
 * and turns an exception into an error report. The lock test, error display and follow-up are
 * callbacks that may be unset, and the test hook is one pointer shared by the whole process.
 */
#include "mainwindow/main_commands.h"

#include "product_version.h"

#include <QAction>
#include <QWidget>

#include <stdexcept>

namespace {

// Short names that keep the last column of the table readable.
constexpr TCommandAccess Always = TCommandAccess::Always;
constexpr TCommandAccess Records = TCommandAccess::Records;

// One row of the command table. The texts are read as Latin-1, and an empty shortcut becomes an
// empty key sequence, which leaves the action without a key.
struct TCommandEntry {
    const char* name;
    // Serves as both menu text and tool tip, so a mnemonic mark put here would show up in the tip.
    const char* caption;
    const char* shortcut;
    // Decides whether run refuses the command while the collection is locked. A command that
    // shows, opens or changes records needs Records, because Always skips the gate entirely.
    TCommandAccess access;
};

// Grouped by where they appear; the menus and tool bars pick them from here by name.
// A key means one thing in the whole window: the popups' mark entries and Open take
// Ctrl+Shift, so that Ctrl+B, Ctrl+F, Ctrl+I and Ctrl+O stay the main menu's everywhere.
constexpr TCommandEntry kCommands[] = {
    // File menu
    {"mnuSave", "Save", "Ctrl+S", Records},
    {"mnuSavetofile", "Save to File", "Ctrl+Alt+F", Records},
    {"mnuSourcefile", "Source file", "Ctrl+T", Always},
    {"mnuSetpassword", "Set password", "", Records},
    {"mnuRemovepassword", "Remove password", "", Records},
    {"mnuImport", "Import", "Ctrl+I", Records},
    {"mnuExport", "Export", "Ctrl+E", Records},
    {"mnuPrint", "Print", "Ctrl+P", Records},
    {"mnuPrintsetup", "Print Setup", "Ctrl+Alt+P", Records},
    {"mnuExit", "Exit", "", Always},
    // Edit menu
    {"mnuUndo", "Undo", "Ctrl+Z", Records},
    {"mnuRedo", "Redo", "Ctrl+Shift+Z", Records},
    {"mnuFindbookmark", "Find", "Ctrl+F", Records},
    {"mnuFindbookmarkAgain", "Find again", "F3", Records},
    {"mnuQuickSearch", "Quick search", "Ctrl+K", Records},
    {"mnuSelectallbookmarks", "Select all bookmarks", "Ctrl+A", Records},
    {"mnuInvertselection", "Invert selection", "Ctrl+Shift+A", Records},
    {"mnuTitle", "Title", "Ctrl+F1", Records},
    {"mnuURL", "URL", "Ctrl+F2", Records},
    {"mnuDescription", "Description", "Ctrl+F3", Records},
    {"mnuKeywords", "Keywords", "", Records},
    {"mnuRaiting", "Rating", "Ctrl+F4", Records},
    {"mnuVisits", "Visits", "Ctrl+F5", Records},
    // View menu and its Application submenu
    {"mnuCategories", "Categories", "Ctrl+L", Always},
    {"mnuBrowser", "Browser", "Ctrl+B", Always},
    {"mnuVerticalsplit", "Vertical split", "Ctrl+Alt+V", Always},
    {"mnuHorizontalsplit", "Horizontal split", "Ctrl+Alt+H", Always},
    {"mnuList", "List", "Ctrl+Alt+L", Always},
    {"mnuDetails", "Details", "Ctrl+Alt+D", Always},
    {"mnuPrgNormal", "Normal", "F7", Always},
    {"mnuPrgCompact", "Compact", "F8", Always},
    {"mnuPrgBrowser", "Browser", "F9", Always},
    {"mnuPreferences", "Preferences", "Ctrl+O", Always},
    // Service menu (the marked window heads it)
    {"mnuMarked", "Marked", "Ctrl+N", Records},
    {"mnuSelectbyalphabet", "Select by alphabet", "", Records},
    {"mnuDomains", "Used domains", "", Records},
    {"mnuTransformation", "Transformation", "Ctrl+M", Records},
    {"mnuGetURLs", "Grab from open windows", "", Records},
    {"mnuExplorerTyped", "Explorer typed", "", Records},
    {"mnuShowInternetExplorerversion", "Show Internet Explorer version", "", Records},
    {"mnuShowInternetOptions", "Show Internet Options", "", Records},
    {"mnuOpenFolders", "Open Folders", "", Records},
    {"mnuOpenRegistry", "Open Registry", "", Records},
    {"mnuOpenOutlook", "Open Outlook", "", Records},
    // Help menu
    {"mnuHelp1", "Help", "F1", Always},
    {"mnuHomepage", "Home page", "F10", Always},
    {"mnuBagreport", "Bug report", "F11", Always},
    {"mnuCopythebrowserbutton", "Copy the browser button", "", Always},
    {"mnuAbout", "About", "F12", Always},
    // Category tree popup pmRoots (shortcuts act while the tree has the focus)
    {"mnuRootProperties", "Properties", "F5", Records},
    {"mnuRootAdd", "Add", "Ins", Records},
    {"mnuRootEdit", "Edit", "F2", Records},
    {"mnuRootDelete", "Delete", "Del", Records},
    {"mnuRootBold", "Bold", "Ctrl+Shift+B", Records},
    {"mnuRootUnderline", "Underline", "Ctrl+Shift+U", Records},
    {"mnuRootItalic", "Italic", "Ctrl+Shift+I", Records},
    {"mnuRootMarkColor", "Color", "Ctrl+Shift+F", Records},
    {"mnuRootClearallmarks", "Reset marks", "Ctrl+Shift+R", Records},
    // Bookmark list popup pmItem (shortcuts act while the list has the focus)
    {"mnuItemOpen", "Open", "Ctrl+Shift+O", Records},
    {"mnuItemOpenall", "Open all", "Ctrl+Alt+O", Records},
    {"mnuOpenInternal", "Open Internal", "", Records},
    {"mnuItemAdd", "Add", "Ins", Records},
    {"mnuItemProperties", "Properties", "F5", Records},
    {"mnuItemEdit", "Edit", "F2", Records},
    {"mnuItemDelete", "Delete", "Del", Records},
    {"mnuItemCopyURL", "Copy URL", "Ctrl+C", Records},
    {"mnuItemSelectAll", "Select all bookmarks", "Ctrl+A", Records},
    {"mnuItemBold", "Bold", "Ctrl+Shift+B", Records},
    {"mnuItemUnderline", "Underline", "Ctrl+Shift+U", Records},
    {"mnuItemItalic", "Italic", "Ctrl+Shift+I", Records},
    {"mnuItemMarkColor", "Color", "Ctrl+Shift+F", Records},
    {"mnuItemClearAllMarks", "Reset marks", "Ctrl+Shift+R", Records},
    {"mnuItemCheck", "Check", "Ctrl+W", Records},
    {"mnuItemSavetofiles", "Save to File", "Ctrl+Alt+S", Records},
    // Panel popups: hiding panels
    {"mnuRootHidepanel", "Hide panel", "", Always},
    {"mnuWebHidepanel", "Hide panel", "", Always},
    {"mnuRootInfoHodepanel", "Hide panel", "", Always},
    {"mnuItemInfoHidepanel", "Hide panel", "", Always},
    {"mnuRootHHide", "Hide", "", Always},
    {"mnuItemHHide", "Hide", "", Always},
    // Tray menu pmTrayIcon
    {"mnuTShowInterface", kProductTitle, "", Always},
    {"mnuTPreferences", "Preferences", "", Always},
    {"mnuTClose", "Exit", "", Always},
    // Category tool bar tbRoot
    {"cmdRefresh", "Refresh", "", Always},
    {"cmdRootAdd", "Add Category", "", Records},
    {"cmdRootAddSub", "Add Sub Category", "", Records},
    {"cmdRootEdit", "Edit", "", Records},
    {"cmdRootDel", "Delete", "", Records},
    {"cmdColDn", "Close", "", Always},
    {"cmdColUp", "Open", "", Always},
    // Bookmark tool bar tbItem
    {"cmdItemAdd", "Add", "", Records},
    {"cmdItemEdit", "Edit", "", Records},
    {"cmdItemDel", "Delete", "", Records},
    {"cmdOpen", "Open", "", Records},
    {"cmdFind", "Find", "", Records},
    {"cmdItemMarked", "Marked", "", Records},
    {"cmdCheckItems", "Check the links", "", Records},
    {"cmdExplorerTyped", "Explorer typed", "", Records},
    {"cmdOptions", "Preferences", "", Always},
    // Compact tool bar pRootAdv
    {"cmdRefreshCM", "Refresh", "", Always},
    {"cmdOpenCM", "Open", "", Records},
    {"cmdRootAdv", "Categories", "", Records},
    {"cmdNormal", "Normal", "", Always},
    {"cmdExitCM", "Exit", "", Always},
    // Internal browser tool bars (built with the browser panel's own commands)
    {"cmdBack", "Back", "", Always},
    {"cmdForward", "Forward", "", Always},
    {"cmdStop", "Stop", "", Always},
    {"cmdReload", "Refresh", "", Always},
    {"cmdWebClear", "Clear", "", Always},
    {"mnuClearIEHistory", "Clear history", "", Always},
    {"mnuClearIEcache", "Clear cache", "", Always},
    {"mnuClearTypedURLs", "Clear typed addresses", "", Always},
    {"cmdBlock", "Block popup windows", "", Always},
    {"cmdInformation", "Page source", "", Always},
    {"cmdWEB01", "Activate browser", "", Always},
    {"cmdWEB02", "Activate browser informations", "", Always},
    {"cmdAccesories", "Accesories", "", Always},
    {"cmdWebGo", "Go", "", Always},
    {"cmdWebFind", "Find", "", Always},
    {"cmdSaveWeb", "Save", "", Always},
    {"cmdOpebWeb", "Open", "", Always},
    {"cmdAddURL", "Add Bookmark", "", Records},
    {"mnuViewPageSourceHtml", "View page source as HTML", "", Always},
    {"mnuViewPageSourceText", "View page source as text", "", Always},
    {"mnuViewPageSourceHtmlAsStrings", "View page source as HTML list", "", Always},
    {"mnuViewPageSourceTextAStrings", "View page source as text list", "", Always},
    {"mnuViewPageLinksAsAList", "View page links as a list", "", Always},
    {"mnuViewPageImagesAsAList", "View page images as a list", "", Always},
    {"mnuViewPageFieldsAsAList", "View page fields as a list", "", Always},
    {"mnuViewPagePropertiesAsAList", "View page properties as a list", "", Always},
    {"mnuEncoding", "Change page encoding", "", Always},
    {"mnuZoom", "Change page text size", "", Always},
    {"mnuScrolltothetop", "Scroll to the top", "", Always},
    {"mnuScrollToPosition", "Scroll to the position", "", Always},
    {"mnuScrolltothebottom", "Scroll to the bottom", "", Always},
};

// Returns a reference to the pointer, so the hook's constructor and destructor can assign through
// it while run and Active read it. The static starts as null, which means commands really run.
TCommandRunTestHook*& ActiveRunHook()
{
    static TCommandRunTestHook* hook = nullptr;
    return hook;
}

} // namespace

// A name listed here is created disabled by make and kept disabled by Enable. The list is empty
// now, so every row of the table starts enabled.
const QStringList& TMainCommands::NotBuiltYet()
{
    static const QStringList names = {
    };
    return names;
}

TMainCommands::TMainCommands(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    // Table order becomes the order of all(). Names have to be unique: a repeated one would
    // replace the earlier action in m_byName, while both would stay in m_ordered.
    for (const TCommandEntry& entry : kCommands)
        make(QString::fromLatin1(entry.name), QString::fromLatin1(entry.caption),
             QKeySequence(QString::fromLatin1(entry.shortcut)), entry.access);
}

QAction* TMainCommands::make(const QString& name, const QString& caption, const QKeySequence& shortcut,
                             TCommandAccess access)
{
    // The window is the parent and deletes the action; the containers below hold bare pointers and
    // own nothing.
    auto* action = new QAction(caption, m_window);
    action->setObjectName(name);
    // No shortcut context is set here. Qt fires neither of two enabled actions whose same key is
    // live in one place, so rows sharing a key, such as Ins on mnuRootAdd and mnuItemAdd, rely on
    // contexts that do not overlap.
    action->setShortcut(shortcut);
    action->setToolTip(caption);
    // Tests only the list, not the lock: a records command stays enabled while the collection is
    // locked and is refused when it runs.
    action->setEnabled(!NotBuiltYet().contains(name));
    m_byName.insert(name, action);
    m_access.insert(name, access);
    m_ordered.append(action);
    return action;
}

// For names written in code, where a miss is a mistake: it throws instead of handing back a null
// pointer that would fail later. Use find when the name may be unknown.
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

bool TMainCommands::IsAvailable(const QString& name) const
{
    // The lookup is there for its throw: an unknown name raises std::out_of_range instead of
    // giving false, and a known one leaves the answer to the list.
    return (*this)[name] && !NotBuiltYet().contains(name);
}

TCommandAccess TMainCommands::AccessOf(const QString& name) const
{
    // An unknown name gets the stricter level, so work run under a name missing from the table is
    // refused while locked instead of slipping past the gate.
    return m_access.value(name, TCommandAccess::Records);
}

// Asking for true is not enough: a command on NotBuiltYet stays disabled. An unknown name throws
// at either value of enabled.
void TMainCommands::Enable(const QString& name, bool enabled)
{
    (*this)[name]->setEnabled(enabled && IsAvailable(name));
}

// The name is used for the access level and the test hook only; the action's enabled state is not
// looked at, so a direct call runs even a disabled command.
bool TMainCommands::Run(const QString& name, const std::function<void()>& work)
{
    return run(name, AccessOf(name), work);
}

bool TMainCommands::RunOnRecords(const std::function<void()>& work)
{
    // The empty name is what a test hook records for this work, in ran or in refused.
    return run(QString(), TCommandAccess::Records, work);
}

// The order matters: gate, hook, work, recordsWorkDone, then the error report. True means the work
// finished or a hook recorded it; false means it was refused or threw, and only the second case
// calls reportError.
bool TMainCommands::run(const QString& name, TCommandAccess access, const std::function<void()>& work)
{
    TCommandRunTestHook* hook = ActiveRunHook();
    // Comes before the hook's recording, so tests see the same refusals as real use. The lock is
    // asked for at each run, so entering the password takes effect with the next command. With
    // isLocked unset nothing counts as locked.
    if (access == TCommandAccess::Records && RecordsLocked()) {
        if (hook)
            hook->refused.append(name);
        return false;
    }
    if (hook) {
        // The work is skipped, and so is recordsWorkDone. Commands the work would trigger are not
        // recorded either: cmdExplorerTyped appears in ran, but mnuExplorerTyped, which its
        // handler triggers, does not.
        hook->ran.append(name);
        return true;
    }
    // Nothing a command throws may end the program: it becomes an error notice.
    QString error;
    // Success has its own flag because the error text cannot tell: an exception whose what() is
    // empty leaves error as empty as a clean run does.
    bool done = false;
    try {
        work();
        done = true;
    } catch (const std::exception& failure) {
        error = QString::fromStdString(failure.what());
    } catch (...) {
        // Reached by thrown values not derived from std::exception, which carry no text to show.
        error = QStringLiteral("Unexpected failure");
    }
    // A failure may come after some records changed: the counts follow either way.
    if (access == TCommandAccess::Records && recordsWorkDone)
        recordsWorkDone();
    // Tested only after recordsWorkDone, so the counts are already up to date when an error is
    // shown.
    if (done)
        return true;
    // Without reportError the failure is visible only in the return value. The fallback text
    // covers an exception with an empty message, so the notice is never blank.
    if (reportError)
        reportError(error.isEmpty() ? QStringLiteral("Unexpected failure") : error);
    return false;
}

// The newest hook takes over at once; an earlier one that still lives stops recording.
TCommandRunTestHook::TCommandRunTestHook()
{
    ActiveRunHook() = this;
}

TCommandRunTestHook::~TCommandRunTestHook()
{
    // Clears the pointer only if it is still this hook's. With hooks A then B, destroying A first
    // leaves B recording; destroying B first sets null, and A is not put back, so commands run for
    // real again.
    if (ActiveRunHook() == this)
        ActiveRunHook() = nullptr;
}

TCommandRunTestHook* TCommandRunTestHook::Active()
{
    // Null when no hook is recording.
    return ActiveRunHook();
}

/*
 * Puts the current language's texts on the main window's menu entries, menus and tool-bar buttons,
 * finding most of them by name at run time. One long pass asks a text function for each key and
 * hands the result to a small setter, which searches the window's commands and, for captions, its
 * menus too. Nothing is kept between runs and old texts are simply overwritten, so the pass can be
 * repeated. The panels, the command table and the Favorites and History menus are used without a
 * check and must exist before it runs.
 */
#include "mainwindow/main_window_texts.h"

#include "mainwindow/bookmark_panel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_web_panel.h"
#include "mainwindow/quick_search_box.h"
#include "mainwindow/undo_commands.h"
#include "product_version.h"
#include "settings/menu_mnemonic.h"
#include "settings/my_strings.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

#include <utility>

namespace {

// Resolves names to actions or menus and writes texts to them. A name that matches nothing is
// skipped without a message, so a mistyped name shows up only as a text that stays as it was.
class TTextSetter {
public:
    explicit TTextSetter(TfrmMain& form) : m_form(form) {}

    // For menu entries: the text may carry a mnemonic, which belongs in the caption but not in a
    // tool tip, so the tip gets the plain part from SplitMnemonic.
    void captions(const QString& text, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            // Commands are tried before menus, so when a command and a menu share a name, the
            // command gets the text and the menu keeps its title.
            if (QAction* action = m_form.Commands->find(QString::fromLatin1(name))) {
                action->setText(text);
                action->setToolTip(SplitMnemonic(text).plain);
            } else if (QMenu* menu = m_form.findChild<QMenu*>(QString::fromLatin1(name))) {
                menu->setTitle(text);
            }
        }
    }
    // Tool-bar buttons show their hint; their caption is the hint too, for the text form.
    void hints(const QString& text, std::initializer_list<const char*> names)
    {
        // Unlike captions(), this has no fall-back to menus and uses the text as it is for both
        // caption and tip, so callers pass the plain form, such as ActionText, not ActionMenuText.
        for (const char* name : names) {
            if (QAction* action = m_form.Commands->find(QString::fromLatin1(name))) {
                action->setToolTip(text);
                action->setText(text);
            }
        }
    }

private:
    TfrmMain& m_form;
};

} // namespace

// The names are lookup keys and have to match the names the actions and menus carry, odd spellings
// such as cmdOpebWeb or mnuRaiting included. Changing a spelling here alone would make the lookup
// miss and leave that entry with its former text.
void ApplyMainWindowTexts(TfrmMain& form)
{
    TTextSetter t(form);
    // One key is often fetched twice: "Add" goes through ActionMenuText for mnuItemAdd and
    // mnuRootAdd, and through ActionText for the button cmdItemAdd.
    t.captions(ActionMenuText("Add"), {"mnuItemAdd", "mnuRootAdd"});
    t.hints(ActionText("Add"), {"cmdItemAdd"});
    t.hints(ActionText("Add Category"), {"cmdRootAdd"});
    t.hints(ActionText("Add Sub Category"), {"cmdRootAddSub"});
    t.hints(ActionText("Add Bookmark"), {"cmdAddURL"});
    // Names in one list are resolved one by one, so a list may mix commands and menus, and a
    // missing name does not stop the ones after it.
    t.captions(ActionMenuText("Edit"), {"mnuItemEdit", "mnuRootEdit", "mnuEdit"});
    t.hints(ActionText("Edit"), {"cmdItemEdit", "cmdRootEdit"});
    t.captions(ActionMenuText("Delete"), {"mnuItemDelete", "mnuRootDelete"});
    t.hints(ActionText("Delete"), {"cmdItemDel", "cmdRootDel"});
    t.captions(ActionMenuText("Open"), {"mnuItemOpen"});
    t.hints(ActionText("Open"), {"cmdColUp", "cmdOpen", "cmdOpenCM", "cmdOpebWeb"});
    t.hints(ActionText("Close"), {"cmdColDn"});
    t.captions(ActionMenuText("Open all"), {"mnuItemOpenall"});
    t.hints(ActionText("Refresh"), {"cmdRefresh", "cmdRefreshCM", "cmdReload"});
    t.captions(ActionMenuText("Save"), {"mnuSave"});
    t.hints(ActionText("Save"), {"cmdSaveWeb"});
    t.captions(ActionMenuText("Save to File"), {"mnuItemSavetofiles", "mnuSavetofile"});
    t.captions(ActionMenuText("Exit"), {"mnuExit", "mnuTClose"});
    t.hints(ActionText("Exit"), {"cmdExitCM"});
    t.captions(ActionMenuText("Find"), {"mnuFindbookmark"});
    t.hints(ActionText("Find"), {"cmdFind", "cmdWebFind"});
    t.captions(ActionMenuText("Find again"), {"mnuFindbookmarkAgain"});
    t.captions(ActionMenuText("Quick search"), {"mnuQuickSearch"});
    // The setter reaches only actions and menus, so the search box gets its texts directly.
    form.pnItem->cQuickSearch->setPlaceholderText(ActionText("Quick search"));
    // The tip reads "caption (shortcut)", with the mnemonic taken out of the caption and the keys
    // in the platform's own notation. The shortcut is read from mnuQuickSearch on each run, so the
    // tip shows the key set at that moment; a later change of shortcut needs another run. The
    // command is dereferenced directly and has to exist by now.
    form.pnItem->cQuickSearch->setToolTip(SplitMnemonic(ActionMenuText("Quick search")).plain + QStringLiteral(" (")
                                          + (*form.Commands)["mnuQuickSearch"]->shortcut().toString(QKeySequence::NativeText)
                                          + QLatin1Char(')'));
    t.captions(ActionMenuText("Select all bookmarks"), {"mnuItemSelectAll", "mnuSelectallbookmarks"});
    t.captions(ActionMenuText("Invert selection"), {"mnuInvertselection"});
    // Undo and Redo name the change they step over.
    t.captions(ActionMenuText("Undo"), {"mnuUndo"});
    t.captions(ActionMenuText("Redo"), {"mnuRedo"});
    // Has to follow the two captions above: they overwrite whatever Undo and Redo said, and
    // UpdateActions() then refreshes them. Without a TUndoCommands child the plain captions stay.
    if (auto* undo = form.findChild<TUndoCommands*>())
        undo->UpdateActions();
    t.captions(ActionMenuText("Normal"), {"mnuPrgNormal"});
    t.hints(ActionText("Normal"), {"cmdNormal"});
    t.captions(ActionMenuText("Compact"), {"mnuPrgCompact"});
    t.captions(ActionMenuText("Explorer typed"), {"mnuExplorerTyped"});
    t.hints(ActionText("Explorer typed"), {"cmdExplorerTyped"});
    t.captions(ActionMenuText("Bold"), {"mnuItemBold", "mnuRootBold"});
    t.captions(ActionMenuText("Underline"), {"mnuItemUnderline", "mnuRootUnderline"});
    t.captions(ActionMenuText("Italic"), {"mnuItemItalic", "mnuRootItalic"});
    t.captions(CommonMenuText("Color"), {"mnuItemMarkColor", "mnuRootMarkColor"});
    t.captions(ActionMenuText("Reset marks"), {"mnuItemClearAllMarks", "mnuRootClearallmarks"});
    t.captions(ActionMenuText("Hide"), {"mnuItemHHide", "mnuRootHHide"});
    t.captions(ActionMenuText("Hide panel"),
               {"mnuRootHidepanel", "mnuWebHidepanel", "mnuRootInfoHodepanel", "mnuItemInfoHidepanel"});
    t.captions(ActionMenuText("Check"), {"mnuItemCheck"});
    t.hints(ActionText("Check the links"), {"cmdCheckLinks", "cmdCheckItems"});
    t.captions(OptionsMenuText("Preferences"), {"mnuPreferences", "mnuTPreferences"});
    t.hints(OptionsText("Preferences"), {"cmdOptions"});
    t.captions(OptionsMenuText("Properties"), {"mnuItemProperties", "mnuRootProperties"});
    t.captions(OptionsMenuText("Transformation"), {"mnuTransformation"});
    t.captions(OptionsMenuText("Categories"), {"mnuCategories"});
    t.hints(OptionsText("Categories"), {"cmdRootAdv"});
    // TMarkCommands provides mnuMarked as a command and hides the menu-bar entry of the same name,
    // so the caption is meant for the command, which captions() tries first.
    t.captions(StateMenuText("Marked"), {"mnuMarked", "mnuTMarked"});
    t.hints(StateText("Marked"), {"cmdItemMarked"});
    t.captions(CommonMenuText("Title"), {"mnuTitle"});
    t.captions(CommonMenuText("URL"), {"mnuURL"});
    t.captions(CommonMenuText("Description"), {"mnuDescription"});
    t.captions(CommonMenuText("Keywords"), {"mnuKeywords"});
    t.captions(CommonMenuText("Rating"), {"mnuRaiting"});
    t.captions(CommonMenuText("Visits"), {"mnuVisits"});
    t.captions(CommonMenuText("Browser"), {"mnuBrowser"});
    t.captions(CommonMenuText("Source file"), {"mnuSourcefile"});

    t.hints(ActionText("Back"), {"cmdBack"});
    t.hints(ActionText("Forward"), {"cmdForward"});
    t.hints(ActionText("Stop"), {"cmdStop"});
    t.hints(ActionText("Clear"), {"cmdWebClear"});
    t.captions(ActionMenuText("Clear history"), {"mnuClearIEHistory"});
    t.captions(ActionMenuText("Clear cache"), {"mnuClearIEcache"});
    t.captions(ActionMenuText("Clear typed addresses"), {"mnuClearTypedURLs"});
    t.hints(ActionText("Block popup windows"), {"cmdBlock"});
    t.hints(ActionText("Page source"), {"cmdInformation"});
    t.hints(ActionText("Activate browser"), {"cmdWEB01"});
    t.hints(ActionText("Activate browser informations"), {"cmdWEB02"});
    t.hints(ActionText("Accesories"), {"cmdAccesories"});
    t.hints(ActionText("Go"), {"cmdWebGo"});
    form.pnWeb->ApplyTexts();
    // The browser panel's mail and picture menus.
    const std::pair<const char*, QString> webEntries[] = {
        {"mnuSendThePageInMail", ActionMenuText("Send The Page In Mail")},
        {"mnuSendTheUrlInMail", ActionMenuText("Send The Url In Mail")},
        {"mnuCreateNewMail", ActionMenuText("Create New Mail")},
        {"mnuOpenYahooMail", ActionMenuText("Open Yahoo Mail")},
        {"mnuOpenGoogleMail", ActionMenuText("Open Google Mail")},
        {"mnuOpenHotmailMail", ActionMenuText("Open Hotmail Mail")},
        {"CreatesnapshotofpageBMP1", ActionMenuText("Create snapshot of page (BMP)")},
        {"Createthumbnailofpage1", ActionMenuText("Create thumbnail of page")},
    };
    // These entries are looked up as QAction children of the window, not through Commands. Only
    // the text is set: an action without a tool tip of its own derives one from its text. The
    // table is rebuilt on each run, so its strings are in the current language.
    for (const auto& [name, text] : webEntries)
        if (auto* entry = form.findChild<QAction*>(QString::fromLatin1(name)))
            entry->setText(text);

    t.captions(ActionMenuText("Copy URL"), {"mnuItemCopyURL"});
    t.captions(ActionMenuText("Import"), {"mnuImport"});
    t.captions(ActionMenuText("Export"), {"mnuExport"});
    t.captions(ActionMenuText("Print"), {"mnuPrint"});
    t.captions(ActionMenuText("Print Setup"), {"mnuPrintsetup"});
    t.captions(ActionMenuText("File"), {"mnuFile"});
    t.captions(ActionMenuText("View"), {"mnuView"});
    t.captions(ActionMenuText("Vertical split"), {"mnuVerticalsplit"});
    t.captions(ActionMenuText("Horizontal split"), {"mnuHorizontalsplit"});
    t.captions(ActionMenuText("List"), {"mnuList"});
    t.captions(ActionMenuText("Details"), {"mnuDetails"});
    t.captions(ActionMenuText("Application"), {"mnuApplication"});
    t.captions(ActionMenuText("Service"), {"mnuService"});
    t.captions(ActionMenuText("Help"), {"mnuHelp", "mnuHelp1"});
    t.captions(ActionMenuText("Home page"), {"mnuHomepage"});
    t.captions(ActionMenuText("Bug report"), {"mnuBagreport"});
    t.captions(ActionMenuText("Copy the browser button"), {"mnuCopythebrowserbutton"});
    t.captions(ActionMenuText("About"), {"mnuAbout"});
    t.captions(ActionMenuText("Sorting by"), {"mnuSorting"});
    t.captions(ActionMenuText("Used domains"), {"mnuDomains"});
    t.captions(ActionMenuText("Grab from open windows"), {"mnuGetURLs"});
    t.captions(ActionMenuText("Show Internet Explorer version"), {"mnuShowInternetExplorerversion"});
    t.captions(ActionMenuText("Show Internet Options"), {"mnuShowInternetOptions"});
    t.captions(ActionMenuText("Open Folders"), {"mnuOpenFolders"});
    t.captions(ActionMenuText("Open Registry"), {"mnuOpenRegistry"});
    t.captions(ActionMenuText("Open Outlook"), {"mnuOpenOutlook"});
    t.captions(ActionMenuText("View page source as HTML"), {"mnuViewPageSourceHtml"});
    t.captions(ActionMenuText("View page source as text"), {"mnuViewPageSourceText"});
    t.captions(ActionMenuText("View page source as HTML list"), {"mnuViewPageSourceHtmlAsStrings"});
    t.captions(ActionMenuText("View page source as text list"), {"mnuViewPageSourceTextAStrings"});
    t.captions(ActionMenuText("View page links as a list"), {"mnuViewPageLinksAsAList"});
    t.captions(ActionMenuText("View page images as a list"), {"mnuViewPageImagesAsAList"});
    t.captions(ActionMenuText("View page fields as a list"), {"mnuViewPageFieldsAsAList"});
    t.captions(ActionMenuText("View page properties as a list"), {"mnuViewPagePropertiesAsAList"});
    t.captions(ActionMenuText("Change page encoding"), {"mnuEncoding"});
    t.captions(ActionMenuText("Change page text size"), {"mnuZoom"});
    t.captions(ActionMenuText("Scroll to the top"), {"mnuScrolltothetop"});
    t.captions(ActionMenuText("Scroll to the position"), {"mnuScrollToPosition"});
    t.captions(ActionMenuText("Scroll to the bottom"), {"mnuScrolltothebottom"});
    t.captions(ActionMenuText("Select by alphabet"), {"mnuSelectbyalphabet"});
    t.captions(ActionMenuText("Encrypt the database file"), {"mnuEncryptdatabasefile"});
    t.captions(ActionMenuText("Set password"), {"mnuSetpassword"});
    t.captions(ActionMenuText("Remove password"), {"mnuRemovepassword"});

    // The product title is a constant and not a language text, so this caption and the tray icon's
    // tip read the same in every language.
    t.captions(QString::fromLatin1(kProductTitle), {"mnuTShowInterface"});
    // These two menus are reached through the form's pointers, so their titles do not depend on an
    // object name.
    form.mnuFavorites->setTitle(CommonMenuText("Favorites"));
    form.mnuHistory->setTitle(CommonMenuText("History"));
    // A window without a tray icon is allowed and just gets no tip.
    if (form.TrayIcon)
        form.TrayIcon->setToolTip(QString::fromLatin1(kProductTitle));
}

#include "mainwindow/main_window_texts.h"

#include "mainwindow/frm_main.h"
#include "settings/my_strings.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

class TTextSetter {
public:
    explicit TTextSetter(TfrmMain& form) : m_form(form) {}

    void captions(const QString& text, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            if (QAction* action = m_form.Commands->find(QString::fromLatin1(name))) {
                action->setText(text);
                action->setToolTip(QString(text).remove(QLatin1Char('&')));
            } else if (QMenu* menu = m_form.findChild<QMenu*>(QString::fromLatin1(name))) {
                menu->setTitle(text);
            }
        }
    }
    // Tool-bar buttons show their hint; their caption is the hint too, for the text form.
    void hints(const QString& text, std::initializer_list<const char*> names)
    {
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

void ApplyMainWindowTexts(TfrmMain& form)
{
    TTextSetter t(form);
    t.captions(ActionText("Add"), {"mnuItemAdd", "mnuRootAdd"});
    t.hints(ActionText("Add"), {"cmdItemAdd"});
    t.hints(ActionText("Add Category"), {"cmdRootAdd"});
    t.hints(ActionText("Add Sub Category"), {"cmdRootAddSub"});
    t.hints(ActionText("Add Bookmark"), {"cmdAddURL"});
    t.captions(ActionText("Edit"), {"mnuItemEdit", "mnuRootEdit", "mnuEdit"});
    t.hints(ActionText("Edit"), {"cmdItemEdit", "cmdRootEdit"});
    t.captions(ActionText("Delete"), {"mnuItemDelete", "mnuRootDelete"});
    t.hints(ActionText("Delete"), {"cmdItemDel", "cmdRootDel"});
    t.captions(ActionText("Open"), {"mnuItemOpen"});
    t.hints(ActionText("Open"), {"cmdColUp", "cmdOpen", "cmdOpenCM", "cmdOpebWeb"});
    t.hints(ActionText("Close"), {"cmdColDn"});
    t.captions(ActionText("Open all"), {"mnuItemOpenall"});
    t.hints(ActionText("Refresh"), {"cmdRefresh", "cmdRefreshCM", "cmdReload"});
    t.captions(ActionText("Save"), {"mnuSave"});
    t.hints(ActionText("Save"), {"cmdSaveWeb"});
    t.captions(ActionText("Save to File"), {"mnuItemSavetofiles", "mnuSavetofile"});
    t.captions(ActionText("Exit"), {"mnuExit", "mnuTClose"});
    t.hints(ActionText("Exit"), {"cmdExitCM"});
    t.captions(ActionText("Find"), {"mnuFindbookmark"});
    t.hints(ActionText("Find"), {"cmdFind", "cmdWebFind"});
    t.captions(ActionText("Find again"), {"mnuFindbookmarkAgain"});
    t.captions(ActionText("Select all bookmarks"), {"mnuItemSelectAll", "mnuSelectallbookmarks"});
    t.captions(ActionText("Invert selection"), {"mnuInvertselection"});
    t.captions(ActionText("Normal"), {"mnuPrgNormal"});
    t.hints(ActionText("Normal"), {"cmdNormal"});
    t.captions(ActionText("Compact"), {"mnuPrgCompact"});
    t.captions(ActionText("Explorer typed"), {"mnuExplorerTyped"});
    t.hints(ActionText("Explorer typed"), {"cmdExplorerTyped"});
    t.captions(ActionText("Bold"), {"mnuItemBold", "mnuRootBold"});
    t.captions(ActionText("Underline"), {"mnuItemUnderline", "mnuRootUnderline"});
    t.captions(ActionText("Italic"), {"mnuItemItalic", "mnuRootItalic"});
    t.captions(CommonText("Color"), {"mnuItemMarkColor", "mnuRootMarkColor"});
    t.captions(ActionText("Reset marks"), {"mnuItemClearAllMarks", "mnuRootClearallmarks"});
    t.captions(ActionText("Hide"), {"mnuItemHHide", "mnuRootHHide"});
    t.captions(ActionText("Hide panel"),
               {"mnuRootHidepanel", "mnuWebHidepanel", "mnuRootInfoHodepanel", "mnuItemInfoHidepanel"});
    t.captions(ActionText("Check"), {"mnuItemCheck"});
    t.hints(ActionText("Check the links"), {"cmdCheckLinks", "cmdCheckItems"});
    t.captions(OptionsText("Preferences"), {"mnuPreferences", "mnuTPreferences"});
    t.hints(OptionsText("Preferences"), {"cmdOptions"});
    t.captions(OptionsText("Properties"), {"mnuItemProperties", "mnuRootProperties"});
    t.captions(OptionsText("Transformation"), {"mnuTransformation"});
    t.captions(OptionsText("Categories"), {"mnuCategories"});
    t.hints(OptionsText("Categories"), {"cmdRootAdv"});
    t.captions(StateText("Marked"), {"mnuMarked", "mnuTMarked"});
    t.hints(StateText("Marked"), {"cmdItemMarked"});
    t.captions(CommonText("Title"), {"mnuTitle"});
    t.captions(CommonText("URL"), {"mnuURL"});
    t.captions(CommonText("Description"), {"mnuDescription"});
    t.captions(CommonText("Keywords"), {"mnuKeywords"});
    t.captions(CommonText("Rating"), {"mnuRaiting"});
    t.captions(CommonText("Visits"), {"mnuVisits"});
    t.captions(CommonText("Browser"), {"mnuBrowser"});
    t.captions(CommonText("Source file"), {"mnuSourcefile"});

    t.hints(ActionText("Back"), {"cmdBack"});
    t.hints(ActionText("Forward"), {"cmdForward"});
    t.hints(ActionText("Stop"), {"cmdStop"});
    t.hints(ActionText("Clear"), {"cmdWebClear"});
    t.hints(ActionText("Block popup windows"), {"cmdBlock"});
    t.hints(ActionText("Page source"), {"cmdInformation"});
    t.hints(ActionText("Activate browser"), {"cmdWEB01"});
    t.hints(ActionText("Activate browser informations"), {"cmdWEB02"});
    t.hints(ActionText("Accesories"), {"cmdAccesories"});
    t.hints(ActionText("Go"), {"cmdWebGo"});

    t.captions(ActionText("Copy URL"), {"mnuItemCopyURL"});
    t.captions(ActionText("Import"), {"mnuImport"});
    t.captions(ActionText("Export"), {"mnuExport"});
    t.captions(ActionText("Print"), {"mnuPrint"});
    t.captions(ActionText("Print Setup"), {"mnuPrintsetup"});
    t.captions(ActionText("File"), {"mnuFile"});
    t.captions(ActionText("View"), {"mnuView"});
    t.captions(ActionText("Vertical split"), {"mnuVerticalsplit"});
    t.captions(ActionText("Horizontal split"), {"mnuHorizontalsplit"});
    t.captions(ActionText("List"), {"mnuList"});
    t.captions(ActionText("Details"), {"mnuDetails"});
    t.captions(ActionText("Application"), {"mnuApplication"});
    t.captions(ActionText("Service"), {"mnuService"});
    t.captions(ActionText("Help"), {"mnuHelp"});
    t.captions(ActionText("Home page"), {"mnuHomepage"});
    t.captions(ActionText("Bug report"), {"mnuBagreport"});
    t.captions(ActionText("About"), {"mnuAbout"});
    t.captions(ActionText("Sorting by"), {"mnuSorting"});
    t.captions(ActionText("Used domains"), {"mnuDomains"});
    t.captions(ActionText("Grab from open windows"), {"mnuGetURLs"});
    t.captions(ActionText("Show Internet Explorer version"), {"mnuShowInternetExplorerversion"});
    t.captions(ActionText("Show Internet Options"), {"mnuShowInternetOptions"});
    t.captions(ActionText("Open News Client"), {"mnuOpenNewsClient"});
    t.captions(ActionText("Open Calendar"), {"mnuOpenCalendar"});
    t.captions(ActionText("Open Net Meeting"), {"mnuOpenNetmeeting"});
    t.captions(ActionText("Open Folders"), {"mnuOpenFolders"});
    t.captions(ActionText("Open Registry"), {"mnuOpenRegistry"});
    t.captions(ActionText("Open Outlook"), {"mnuOpenOutlook"});
    t.captions(ActionText("View page source as HTML"), {"mnuViewPageSourceHtml"});
    t.captions(ActionText("View page source as text"), {"mnuViewPageSourceText"});
    t.captions(ActionText("View page source as HTML list"), {"mnuViewPageSourceHtmlAsStrings"});
    t.captions(ActionText("View page source as text list"), {"mnuViewPageSourceTextAStrings"});
    t.captions(ActionText("View page links as a list"), {"mnuViewPageLinksAsAList"});
    t.captions(ActionText("View page images as a list"), {"mnuViewPageImagesAsAList"});
    t.captions(ActionText("View page fields as a list"), {"mnuViewPageFieldsAsAList"});
    t.captions(ActionText("View page properties as a list"), {"mnuViewPagePropertiesAsAList"});
    t.captions(ActionText("Change page encoding"), {"mnuEncoding"});
    t.captions(ActionText("Change page text size"), {"mnuZoom"});
    t.captions(ActionText("Scroll to the top"), {"mnuScrolltothetop"});
    t.captions(ActionText("Scroll to the position"), {"mnuScrollToPosition"});
    t.captions(ActionText("Scroll to the bottom"), {"mnuScrolltothebottom"});
    t.captions(ActionText("Select by alphabet"), {"mnuSelectbyalphabet"});
    t.captions(ActionText("Encrypt the database file"), {"mnuEncryptdatabasefile"});
    t.captions(ActionText("Set password"), {"mnuSetpassword"});
    t.captions(ActionText("Remove password"), {"mnuRemovepassword"});

    t.captions(QStringLiteral("TW Linkhoard"), {"mnuTShowInterface"});
    form.mnuFavorites->setTitle(CommonText("Favorites"));
    form.mnuHistory->setTitle(CommonText("History"));
    if (form.TrayIcon)
        form.TrayIcon->setToolTip(QStringLiteral("TW Linkhoard"));
}

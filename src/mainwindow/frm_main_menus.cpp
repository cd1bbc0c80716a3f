/*
 * Builds the menus, popups, tool bars, status bar and tray icon of the main window. Nearly
 * everything shown is a QAction looked up by name in Commands, and one action can sit in several
 * places, so enabling or renaming it there changes all of them. buildMenus() has to run before
 * buildToolBars(), which hands the browser popups created here to the web panel, and buildTray()
 * before InstallTray(). The panels and Commands must exist before either of the first two runs.
 */
#include "mainwindow/frm_main.h"

#include "dialogs/frm_password.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_gate.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/icon_images.h"
#include "mainwindow/main_web_panel.h"
#include "mainwindow/quick_search_box.h"
#include "mainwindow/main_window_texts.h"
#include "mainwindow/status_keyboard_locks.h"
#include "mainwindow/status_panel.h"
#include "mainwindow/tool_bar_fit.h"
#include "mainwindow/tool_bar_icons.h"
#include "mainwindow/view_shortcuts.h"
#include "mainwindow/window_mode_snap.h"
#include "platform/registry.h"
#include "settings/ini_file.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "settings/ui/apply_options.h"
#include "settings/ui/my_hint_window.h"
#include "store/database_save.h"
#include "store/my_bookmark.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Shows a popup menu when the widget asks for its context menu.
void attachPopup(QWidget* widget, QMenu* menu)
{
    // Under this policy Qt emits customContextMenuRequested instead of handling the click itself;
    // without it the connection below would never fire.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position inside the widget while popup() expects one on the screen, hence
    // the mapping. With the menu as context object the connection ends when the menu is destroyed.
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                     [widget, menu](const QPoint& pos) { menu->popup(widget->mapToGlobal(pos)); });
}

// The parent owns the menu. The menu and the action that opens it get separate object names, so a
// lookup by name can tell them apart: "mnuFile" and "mnuFileItem".
QMenu* namedMenu(const QString& name, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + QStringLiteral("Item"));
    return menu;
}

} // namespace

// Menus, tool bars, status bar and tray of the main window.

void TfrmMain::buildMenus()
{
    TMainCommands& c = *Commands;
    MainMenu = menuBar();
    MainMenu->setObjectName(QStringLiteral("MainMenu"));

    // The File menu is not disabled as a whole while the gate is locked: onGateStateChanged()
    // switches its commands one by one, so that Exit stays within reach.
    mnuFile = namedMenu(QStringLiteral("mnuFile"), this);
    mnuFile->addAction(c["mnuSave"]);
    mnuFile->addAction(c["mnuSavetofile"]);
    mnuFile->addAction(c["mnuSourcefile"]);
    // Locked, both entries are off; with a password set and entered, both are on.
    mnuEncryptdatabasefile = namedMenu(QStringLiteral("mnuEncryptdatabasefile"), this);
    mnuEncryptdatabasefile->addAction(c["mnuSetpassword"]);
    mnuEncryptdatabasefile->addAction(c["mnuRemovepassword"]);
    mnuFile->addMenu(mnuEncryptdatabasefile);
    mnuFile->addSeparator();
    mnuFile->addAction(c["mnuImport"]);
    mnuFile->addAction(c["mnuExport"]);
    mnuFile->addSeparator();
    mnuFile->addAction(c["mnuPrint"]);
    mnuFile->addAction(c["mnuPrintsetup"]);
    mnuFile->addSeparator();
    mnuFile->addAction(c["mnuExit"]);

    // Kept as a member because onGateStateChanged() disables the whole menu while the gate is
    // locked, as it does with mnuService.
    mnuEdit = namedMenu(QStringLiteral("mnuEdit"), this);
    mnuEdit->addAction(c["mnuUndo"]);
    mnuEdit->addAction(c["mnuRedo"]);
    mnuEdit->addSeparator();
    mnuEdit->addAction(c["mnuFindbookmark"]);
    mnuEdit->addAction(c["mnuFindbookmarkAgain"]);
    mnuEdit->addAction(c["mnuQuickSearch"]);
    mnuEdit->addSeparator();
    mnuEdit->addAction(c["mnuSelectallbookmarks"]);
    mnuEdit->addAction(c["mnuInvertselection"]);
    mnuEdit->addSeparator();
    mnuEdit->addAction(c["mnuTransformation"]);
    mnuSorting = namedMenu(QStringLiteral("mnuSorting"), this);
    for (const char* name : {"mnuTitle", "mnuURL", "mnuDescription", "mnuKeywords", "mnuRaiting", "mnuVisits"})
        mnuSorting->addAction(c[QString::fromLatin1(name)]);
    // Description and keywords columns are never shown, so neither are their sort items.
    c["mnuDescription"]->setVisible(false);
    // Hidden rather than left out, so both actions remain in the menu and in the order of the list
    // above.
    c["mnuKeywords"]->setVisible(false);
    mnuEdit->addMenu(mnuSorting);

    mnuView = namedMenu(QStringLiteral("mnuView"), this);
    mnuView->addAction(c["mnuCategories"]);
    mnuView->addAction(c["mnuBrowser"]);
    mnuView->addSeparator();
    mnuView->addAction(c["mnuVerticalsplit"]);
    mnuView->addAction(c["mnuHorizontalsplit"]);
    mnuSplitSeparator = mnuView->addSeparator();
    mnuView->addAction(c["mnuList"]);
    mnuView->addAction(c["mnuDetails"]);
    mnuView->addSeparator();
    mnuApplication = namedMenu(QStringLiteral("mnuApplication"), this);
    mnuApplication->addAction(c["mnuPrgNormal"]);
    mnuApplication->addAction(c["mnuPrgCompact"]);
    // Browser mode has no menu entry, only its key: a hidden action would lose the key too.
    addAction(c["mnuPrgBrowser"]);
    mnuView->addMenu(mnuApplication);
    mnuView->addSeparator();
    mnuView->addAction(c["mnuPreferences"]);
    // Qt flips the mark of a checkable action on every trigger, even when its mode is already on,
    // unless an exclusive group holds it. Whoever handles these commands has to keep the marks in
    // step with the view.
    for (const char* name : {"mnuCategories", "mnuBrowser", "mnuVerticalsplit", "mnuHorizontalsplit",
                             "mnuList", "mnuDetails", "mnuPrgNormal", "mnuPrgCompact", "mnuPrgBrowser"})
        c[QString::fromLatin1(name)]->setCheckable(true);

    // Starts empty and disabled, as do mnuFavorites and mnuHistory: the entry holds its place in
    // the bar without opening an empty list.
    mnuMarked = namedMenu(QStringLiteral("mnuMarked"), this);
    mnuMarked->setEnabled(false);

    mnuService = namedMenu(QStringLiteral("mnuService"), this);
    for (const char* name : {"mnuSelectbyalphabet", "mnuDomains"})
        mnuService->addAction(c[QString::fromLatin1(name)]);
    mnuService->addSeparator();
    mnuService->addAction(c["mnuGetURLs"]);
    mnuService->addAction(c["mnuExplorerTyped"]);
    mnuService->addSeparator();
    // The news, calendar and net-meeting clients have no common counterpart on the desktop.
    for (const char* name : {"mnuShowInternetExplorerversion", "mnuShowInternetOptions", "mnuOpenFolders",
                             "mnuOpenRegistry", "mnuOpenOutlook"})
        mnuService->addAction(c[QString::fromLatin1(name)]);

    mnuFavorites = namedMenu(QStringLiteral("mnuFavorites"), this);
    mnuFavorites->setEnabled(false);
    mnuHistory = namedMenu(QStringLiteral("mnuHistory"), this);
    mnuHistory->setEnabled(false);

    mnuHelp = namedMenu(QStringLiteral("mnuHelp"), this);
    mnuHelp->addAction(c["mnuHelp1"]);
    mnuHelp->addAction(c["mnuHomepage"]);
    mnuHelp->addAction(c["mnuBagreport"]);
    mnuHelp->addAction(c["mnuCopythebrowserbutton"]);
    mnuHelp->addSeparator();
    mnuHelp->addAction(c["mnuAbout"]);

    // The list sets the order in the bar. The loop after it registers each menu's actions on the
    // window as they stand at that moment, so it must follow the filling of the menus. A command
    // added to a menu later needs its own addAction() on the window if its key is to work without
    // the menu bar.
    for (QMenu* menu : {mnuFile, mnuEdit, mnuView, mnuMarked, mnuService, mnuFavorites, mnuHistory, mnuHelp})
        MainMenu->addMenu(menu);
    // Shortcuts keep working while the menu bar is detached (compact mode).
    for (QMenu* menu : {mnuFile, mnuEncryptdatabasefile, mnuEdit, mnuSorting, mnuView, mnuApplication,
                        mnuService, mnuHelp})
        addActions(menu->actions());

    // Popup of the category tree; its shortcuts act while the tree has the focus.
    pmRoots = namedMenu(QStringLiteral("pmRoots"), this);
    // An empty name stands for a separator. It must be caught before the lookup, since it names no
    // command.
    for (const char* name : {"mnuRootProperties", "mnuRootAdd", "mnuRootEdit", "mnuRootDelete", "",
                             "mnuRootBold", "mnuRootUnderline", "mnuRootItalic", "mnuRootMarkColor",
                             "mnuRootClearallmarks"}) {
        if (!*name) {
            pmRoots->addSeparator();
            continue;
        }
        QAction* action = c[QString::fromLatin1(name)];
        // The default context would make the key act anywhere in the window. Limited to the widget
        // and its children, the same key can serve the category tree and the bookmark list without
        // becoming ambiguous.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        pmRoots->addAction(action);
        // Adding the action to the tree as well is what makes its key work there: the shortcut
        // context counts from the widgets that hold the action, and the popup alone never has the
        // focus while closed.
        pnRoot->cRoots->addAction(action);
    }
    TViewShortcuts::Install(pnRoot->cRoots);
    // The position goes to popup() unmapped, so the panel's signal has to carry screen
    // coordinates, unlike the widget signal used in attachPopup().
    connect(pnRoot, &TCategoryPanel::contextMenuRequested, pmRoots, [this](const QPoint& pos) {
        pmRoots->popup(pos);
    });

    pmItem = namedMenu(QStringLiteral("pmItem"), this);
    // The four empty names split the popup into five groups: opening, editing, copying and
    // selecting, marking, and last checking and saving.
    for (const char* name : {"mnuItemOpen", "mnuItemOpenall", "mnuOpenInternal", "", "mnuItemAdd",
                             "mnuItemProperties", "mnuItemEdit", "mnuItemDelete", "", "mnuItemCopyURL",
                             "mnuItemSelectAll", "", "mnuItemBold", "mnuItemUnderline", "mnuItemItalic",
                             "mnuItemMarkColor", "mnuItemClearAllMarks", "", "mnuItemCheck",
                             "mnuItemSavetofiles"}) {
        if (!*name) {
            pmItem->addSeparator();
            continue;
        }
        QAction* action = c[QString::fromLatin1(name)];
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        pmItem->addAction(action);
        // As with the tree, the list must hold the action itself for its key to work while the
        // list has the focus.
        pnItem->cItems->addAction(action);
    }
    TViewShortcuts::Install(pnItem->cItems);
    connect(pnItem, &TBookmarkPanel::contextMenuRequested, pmItem, [this](const QPoint& pos) {
        pmItem->popup(pos);
    });

    // Popups of the panels' bars: hiding them.
    pmRoot = namedMenu(QStringLiteral("pmRoot"), this);
    // Each of these popups holds a single command and opens from the bar or header that the
    // command hides.
    pmRoot->addAction(c["mnuRootHidepanel"]);
    attachPopup(pnRoot->tbRoot, pmRoot);
    pmRootH = namedMenu(QStringLiteral("pmRootH"), this);
    pmRootH->addAction(c["mnuRootHHide"]);
    attachPopup(pnRoot->pRootH, pmRootH);
    pmRootInfo = namedMenu(QStringLiteral("pmRootInfo"), this);
    pmRootInfo->addAction(c["mnuRootInfoHodepanel"]);
    attachPopup(pnRoot->pRootInfo, pmRootInfo);
    pmItemH = namedMenu(QStringLiteral("pmItemH"), this);
    pmItemH->addAction(c["mnuItemHHide"]);
    attachPopup(pnItem->pItemH, pmItemH);
    pmItemInfo = namedMenu(QStringLiteral("pmItemInfo"), this);
    pmItemInfo->addAction(c["mnuItemInfoHidepanel"]);
    attachPopup(pnItem->pItemInfo, pmItemInfo);
    // The browser's tool-bar popup; the clear commands have their own drop-down, pmWebTool.
    pmWeb = namedMenu(QStringLiteral("pmWeb"), this);
    pmWeb->addAction(c["mnuWebHidepanel"]);
    attachPopup(pnWeb->tbWeb, pmWeb);
    // Left empty at this point; buildToolBars() passes it on to the web panel.
    pmWebTool = namedMenu(QStringLiteral("pmWebTool"), this);
    // The browser's other popups are filled by the browser panel's commands.
    pmWebView = namedMenu(QStringLiteral("pmWebView"), this);
    for (const char* name : {"mnuViewPageSourceHtml", "mnuViewPageSourceText", "mnuViewPageSourceHtmlAsStrings",
                             "mnuViewPageSourceTextAStrings", "mnuViewPageLinksAsAList",
                             "mnuViewPageImagesAsAList", "mnuViewPageFieldsAsAList",
                             "mnuViewPagePropertiesAsAList", "mnuEncoding", "mnuZoom", "mnuScrolltothetop",
                             "mnuScrollToPosition", "mnuScrolltothebottom"})
        pmWebView->addAction(c[QString::fromLatin1(name)]);
    // This menu and pmWebImage are created without entries. The pointers are handed over in
    // buildToolBars(), so they must be set by then.
    pmWebMail = namedMenu(QStringLiteral("pmWebMail"), this);
    pmWebImage = namedMenu(QStringLiteral("pmWebImage"), this);
}

void TfrmMain::buildToolBars()
{
    TMainCommands& c = *Commands;
    // Takes the same notation as the popups, with "" for a separator. For tbRoot the list of nine
    // names gives seven buttons and two separators.
    const auto addAll = [&c](QToolBar* bar, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (*name)
                bar->addAction(c[QString::fromLatin1(name)]);
            else
                bar->addSeparator();
        }
    };
    addAll(pnRoot->tbRoot, {"cmdRefresh", "", "cmdRootAdd", "cmdRootAddSub", "cmdRootEdit", "cmdRootDel", "",
                            "cmdColDn", "cmdColUp"});
    addAll(pnItem->tbItem, {"cmdItemAdd", "cmdItemEdit", "cmdItemDel", "", "cmdOpen", "cmdFind",
                            "cmdItemMarked", "cmdCheckItems", "", "cmdExplorerTyped", "cmdOptions"});
    pnItem->tbItem->addSeparator();
    // The search box is a widget, not a command, so it cannot go through addAll(). addWidget()
    // moves it into the bar, which owns it from then on.
    pnItem->tbItem->addWidget(pnItem->cQuickSearch);
    addAll(pRootAdv, {"cmdRefreshCM", "cmdOpenCM", "cmdRootAdv", "cmdNormal", "cmdExitCM"});
    // Comes before the icon and style steps, so that those find the browser's bars already filled.
    pnWeb->BuildToolBars(c, pmWebView, pmWebTool, pmWebMail, pmWebImage);
    // Icons with the captions as tool tips; the captions show beside them where they fit.
    SetToolBarIcons(c, *style());
    // A style sheet set on the bar also reaches the tool buttons inside it, so the narrow padding
    // needs no setting per button, and buttons added later get it too.
    for (QToolBar* bar : {pnRoot->tbRoot, pnItem->tbItem, pRootAdv, pnWeb->tbWeb, pnWeb->tbWebAddress}) {
        bar->setIconSize(QSize(16, 16));
        bar->setStyleSheet(QStringLiteral("QToolButton { padding: 0px 2px; }"));
    }
    // The address bar and the compact bar are left out of the fitting.
    for (QToolBar* bar : {pnRoot->tbRoot, pnItem->tbItem, pnWeb->tbWeb})
        TToolBarTextFit::Install(bar);
    // The compact window is too narrow for captions at all.
    pRootAdv->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TfrmMain::buildStatusBar()
{
    sbCommon = statusBar();
    sbCommon->setObjectName(QStringLiteral("sbCommon"));
    sbCommon->setSizeGripEnabled(true);
    auto* strip = new TStatusPanelStrip({300, 50, 50, 50, 96, 96, 50}, sbCommon);
    for (TStatusPanel* panel : strip->Panels()) {
        // The name takes the list size before the panel is appended, so the number equals its
        // index in FStatusPanels: the first panel is sbCommonPanel0. Appending first would shift
        // every name by one.
        panel->setObjectName(QStringLiteral("sbCommonPanel") + QString::number(FStatusPanels.size()));
        FStatusPanels.append(panel);
    }
    // The stretch factor of 1 lets the strip take up the width of the bar instead of shrinking to
    // its size hint.
    sbCommon->addWidget(strip, 1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // The first timeout comes a full second after start(), so the panels stay as they are until
    // then unless something else updates them.
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::UpdateStatusPanels);
    Timer1->start();
    // Connected but neither given an interval nor started here. A QTimer's interval is 0 by
    // default, which would save on every pass of the event loop, so the interval has to be set
    // before this timer starts.
    tmSave = new QTimer(this);
    tmSave->setObjectName(QStringLiteral("tmSave"));
    connect(tmSave, &QTimer::timeout, this, &TfrmMain::onAutoSave);
    // Has its interval of one second but no connection and no start in this method; creating it
    // does not yet watch anything.
    tmClipboard = new QTimer(this);
    tmClipboard->setObjectName(QStringLiteral("tmClipboard"));
    tmClipboard->setInterval(1000);
}

void TfrmMain::buildTray()
{
    TMainCommands& c = *Commands;
    // The window is the parent and owns the icon. changeEvent() relies on this object when it
    // decides whether a minimized window may hide.
    TrayIcon = new QSystemTrayIcon(AppIcon(), this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    pmTrayIcon = namedMenu(QStringLiteral("pmTrayIcon"), this);
    pmTrayIcon->addAction(c["mnuTShowInterface"]);
    pmTrayIcon->addSeparator();
    // Added without entries; its place between the two separators is fixed here and its content
    // comes later.
    mnuTMarked = namedMenu(QStringLiteral("mnuTMarked"), this);
    pmTrayIcon->addMenu(mnuTMarked);
    pmTrayIcon->addSeparator();
    pmTrayIcon->addAction(c["mnuTPreferences"]);
    pmTrayIcon->addSeparator();
    pmTrayIcon->addAction(c["mnuTClose"]);
    // Filling on aboutToShow means the submenu is brought up to date just before the user sees it
    // and need not follow each change of the bookmarks.
    connect(pmTrayIcon, &QMenu::aboutToShow, this, &TfrmMain::FillTrayMarkedMenu);
    // Other reasons, such as a middle click or the request for the context menu, are ignored. Some
    // desktops report a double click as Trigger followed by DoubleClick, so ShowInterface() has to
    // bear being called twice in a row.
    connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            ShowInterface();
    });
    // The icon exists, and shows, from the start.
    TrayIcon->show();
}

void TfrmMain::InstallTray()
{
    // buildTray() creates the icon and its menu but leaves them unconnected; a right click opens
    // the menu from this call on. setContextMenu() does not take ownership, so the menu remains a
    // child of the window.
    TrayIcon->setContextMenu(pmTrayIcon);
}


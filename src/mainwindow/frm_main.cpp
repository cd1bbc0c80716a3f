/*
 * Builds the main window, connects its commands and keeps its status bar, caption, tray menu and
 * view modes up to date. The constructor makes the command table first, then panels, menus, bars
 * and tray, and last the command objects that hook their handlers into that table. The panels
 * reach the collection through a callback, so they follow when it is replaced. View commands write
 * a setting into Options() and mostly let ApplyOptions bring the window in line with it. Work on
 * records ends in UpdateStatusAndCaption, which recounts.
 */
#include "mainwindow/frm_main.h"

#include "dialogs/frm_password.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_commands.h"
#include "mainwindow/browser_import_offer.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_commands.h"
#include "mainwindow/category_gate.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/category_tree_view.h"
#include "mainwindow/clipboard_monitor.h"
#include "mainwindow/database_commands.h"
#include "mainwindow/drop_commands.h"
#include "mainwindow/export_commands.h"
#include "mainwindow/find_commands.h"
#include "mainwindow/handover_receiver.h"
#include "mainwindow/help_commands.h"
#include "mainwindow/icon_images.h"
#include "mainwindow/import_commands.h"
#include "mainwindow/link_check_commands.h"
#include "mainwindow/link_collection_commands.h"
#include "mainwindow/main_web_panel.h"
#include "mainwindow/main_window_texts.h"
#include "mainwindow/mark_commands.h"
#include "mainwindow/open_bookmark.h"
#include "mainwindow/options_commands.h"
#include "mainwindow/print_commands.h"
#include "mainwindow/service_commands.h"
#include "mainwindow/status_keyboard_locks.h"
#include "mainwindow/status_panel.h"
#include "mainwindow/tool_dialog_commands.h"
#include "mainwindow/web_commands.h"
#include "mainwindow/undo_commands.h"
#include "mainwindow/web_clear_commands.h"
#include "mainwindow/window_layout.h"
#include "mainwindow/window_mode_snap.h"
#include "platform/activation_token.h"
#include "platform/app_message_server.h"
#include "platform/registry.h"
#include "product_version.h"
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
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Stands alone in the title until UpdateStatusAndCaption adds the database's file name in
// brackets.
const QString CaptionPrefix = QString::fromLatin1(kProductLine);

} // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(AppIcon());
    // Hints of every window use the program's own hint window.
    TMyHintWindow::Install();
    // Must come first: connectCommands and the command objects below register their handlers
    // through this pointer.
    Commands = new TMainCommands(this);
    buildPanels();
    Layout = new TWindowLayout(*this);
    buildMenus();
    buildToolBars();
    buildStatusBar();
    buildTray();
    connectCommands();
    // Takes the tray icon, so it follows buildTray. ShowNotice uses this object unchecked and must
    // not be called before this line.
    FNotices = new TNoticeCenter(this, TrayIcon);
    // Marks, the marked window and the database file commands.
    new TMarkCommands(*this);
    // No pointer is kept for most of these objects. Those for find, export and drop, for example,
    // pass the window to QObject as their parent, which deletes them.
    new TDatabaseCommands(*this);
    // The category, bookmark, export, opening and help commands.
    new TCategoryCommands(*this);
    new TBookmarkCommands(*this);
    FHandOver = new THandOverReceiver(*this);
    new TExportCommands(*this);
    new TPrintCommands(*this);
    FOpenCommands = new TOpenBookmarkCommands(*this);
    new THelpCommands(*this);
    new TFindCommands(*this);
    new TImportCommands(*this);
    BrowserImportOffer = new TBrowserImportOffer(*this);
    new TToolDialogCommands(*this);
    new TUndoCommands(*this);
    new TDropCommands(*this);
    new TWebCommands(*this);
    new TLinkCollectionCommands(*this);
    new TServiceCommands(*this);
    new TWebClearCommands(*this);
    new TOptionsCommands(*this);
    // No link check runs yet: the close question depends on these two.
    FChecksStarted = 0;
    FChecksFinished = 0;
    FLinkChecks = new TLinkCheckCommands(*this);
    // The header shows today's date until a category is selected.
    pnRoot->pRootH->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    // The tray icon's hint, the language texts on every control, the bare caption.
    TrayIcon->setToolTip(QString::fromLatin1(kProductTitle));
    ApplyMainWindowTexts(*this);
    setWindowTitle(CaptionPrefix);
    setMinimumSize(240, 320);

    FBoundsTimer = new QTimer(this);
    // Starting a running QTimer begins its interval anew, so with a start on each change a series
    // of them ends in one call, 400 ms after the last.
    FBoundsTimer->setSingleShot(true);
    FBoundsTimer->setInterval(400);
    connect(FBoundsTimer, &QTimer::timeout, this, &TfrmMain::onBoundsSettled);
}

TfrmMain::~TfrmMain()
{
    // FormDestroy: the panels go with the window; the collection with this object.
    if (TrayIcon)
        TrayIcon->hide();
}

void TfrmMain::StartClipboardMonitor()
{
    // A second call keeps the monitor that already runs, so a clipboard change is not offered
    // twice.
    if (!ClipboardMonitor)
        ClipboardMonitor = new TClipboardMonitor(*this);
}

// Nests the panels: spMain holds pnRoot beside pnRight, pnRight stacks the hidden pRootAdv bar
// over spItem, and spItem holds pnItem over pnWeb.
void TfrmMain::buildPanels()
{
    TTreeContext context;
    // Asks for the collection at each use instead of keeping a pointer: it is null until
    // SetCollection and may be replaced later.
    context.collection = [this] { return FCollection.get(); };
    context.options = &Options();
    context.strings = &MyStrings();

    spMain = new QSplitter(Qt::Horizontal, this);
    spMain->setObjectName(QStringLiteral("spMain"));
    // Dragging the handle cannot squeeze a panel to nothing; hiding one is left to the view
    // commands, which record it in the options.
    spMain->setChildrenCollapsible(false);
    pnRoot = new TCategoryPanel(context, spMain);
    pnRoot->setObjectName(QStringLiteral("pnRoot"));

    pnRight = new QWidget(spMain);
    pnRight->setObjectName(QStringLiteral("pnRight"));
    auto* rightLayout = new QVBoxLayout(pnRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    pRootAdv = new QToolBar(pnRight);
    pRootAdv->setObjectName(QStringLiteral("pRootAdv"));
    pRootAdv->setIconSize(QSize(16, 16));
    pRootAdv->hide();
    rightLayout->addWidget(pRootAdv);

    spItem = new QSplitter(Qt::Vertical, pnRight);
    spItem->setObjectName(QStringLiteral("spItem"));
    spItem->setChildrenCollapsible(false);
    pnItem = new TBookmarkPanel(context, spItem);
    pnItem->setObjectName(QStringLiteral("pnItem"));
    pnWeb = new TWebPanel(spItem);
    rightLayout->addWidget(spItem, 1);

    // Both widgets are already children of the splitter; adding them again fixes their order, on
    // which the stretch factors and sizes below rely (0 is pnRoot, 1 is pnRight).
    spMain->addWidget(pnRoot);
    spMain->addWidget(pnRight);
    // Only the right side grows with the window: from 240 and 520, a window 100 pixels wider gives
    // about 240 and 620.
    spMain->setStretchFactor(0, 0);
    spMain->setStretchFactor(1, 1);
    spMain->setSizes({240, 520});
    spItem->setStretchFactor(0, 1);
    spItem->setStretchFactor(1, 1);
    setCentralWidget(spMain);

    pnRoot->setBookmarkPanel(pnItem);
    connect(pnRoot, &TCategoryPanel::gateStateChanged, this, &TfrmMain::onGateStateChanged);
    connect(pnRoot, &TCategoryPanel::passwordRequired, this, &TfrmMain::onPasswordRequired);
    connect(pnRoot, &TCategoryPanel::noticeRequested, this, &TfrmMain::ShowNotice);
    connect(pnRoot, &TCategoryPanel::categoryRenamed, this, [this] { UpdateStatusAndCaption(); });
    connect(pnRoot, &TCategoryPanel::dropDone, this, [this] { UpdateStatusAndCaption(); });
    connect(pnItem, &TBookmarkPanel::noticeRequested, this, &TfrmMain::ShowNotice);
    connect(pnItem, &TBookmarkPanel::openBookmarkRequested, this, &TfrmMain::OpenBookmark);
    // Choosing a category ends a quick search: the list shows that category again.
    connect(pnRoot->cRoots, &QTreeView::clicked, pnItem, &TBookmarkPanel::EndQuickSearch);
    // The view's clicked signal comes from the mouse alone, so moves by arrow key need their own
    // connection. The cast relies on cRoots being a TCategoryTreeView.
    connect(static_cast<TCategoryTreeView*>(pnRoot->cRoots), &TCategoryTreeView::arrowKeyMoved, pnItem,
            &TBookmarkPanel::EndQuickSearch);
}

void TfrmMain::connectCommands()
{
    TMainCommands& c = *Commands;
    // Read at each question, not stored: the gate's state changes while the window is open.
    c.isLocked = [this] { return pnRoot->gateState() == TGateState::Locked; };
    c.reportError = [this](const QString& text) { ShowNotice(StateText("Error"), text, 4); };
    // Whatever added, deleted or marked records, the counts in the status bar follow.
    c.recordsWorkDone = [this] { UpdateStatusAndCaption(); };
    // Here c refers to the object behind Commands, not to a local one, so handlers that capture it
    // by reference stay valid after this method returns. A real local variable must not be
    // captured that way.
    const auto on = [this, &c](const char* name, auto&& slot) { c.Provide(QString::fromLatin1(name), this, slot); };
    // Category tool bar and the in-place edits.
    on("cmdRefresh", [this] {
        FillCategoryTree();
        UpdateStatusAndCaption();
    });
    on("cmdColDn", [this] { pnRoot->CollapseAll(); });
    on("cmdColUp", [this] { pnRoot->ExpandAll(); });
    on("mnuRootEdit", [this] { pnRoot->EditSelectedTitle(); });
    on("mnuItemEdit", [this] { pnItem->EditSelectedTitle(); });
    // Sorting menu: column of the bookmark list.
    on("mnuTitle", [this] { pnItem->SortFromMenu(2); });
    on("mnuURL", [this] { pnItem->SortFromMenu(3); });
    on("mnuDescription", [this] { pnItem->SortFromMenu(6); });
    on("mnuKeywords", [this] { pnItem->SortFromMenu(7); });
    // The number is the column of the bookmark list, not the place in the menu.
    on("mnuRaiting", [this] { pnItem->SortFromMenu(1); });
    on("mnuVisits", [this] { pnItem->SortFromMenu(5); });
    // View.
    on("mnuVerticalsplit", [this] { ToggleSplit(true); });
    on("mnuHorizontalsplit", [this] { ToggleSplit(false); });
    on("mnuList", [this] {
        Options().ListView = false;
        ApplyOptions(*this);
    });
    // Shares the ListView flag with mnuList: false for the list, true for the details.
    on("mnuDetails", [this] {
        Options().ListView = true;
        ApplyOptions(*this);
    });
    // A checkable item has flipped its mark before this runs: the new mark is the setting.
    on("mnuBrowser", [this, &c] {
        Options().ShowBrowser = c["mnuBrowser"]->isChecked();
        ApplyOptions(*this);
    });
    on("mnuCategories", [this, &c] {
        Options().ShowCategory = c["mnuCategories"]->isChecked();
        ApplyOptions(*this);
    });
    on("mnuPrgNormal", [this] { SetProgMode(0); });
    on("mnuPrgCompact", [this] { SetProgMode(1); });
    on("mnuPrgBrowser", [this] { SetProgMode(2); });
    // Panel popups.
    on("mnuRootHidepanel", [&c] { c["mnuCategories"]->trigger(); });
    // Triggers the View menu's item instead of writing the option, so that the item's mark flips
    // too and its handler stores the result. It is a toggle: it hides the panel only if the panel
    // is shown.
    on("mnuWebHidepanel", [&c] { c["mnuBrowser"]->trigger(); });
    // The info panels and headers are only switched off here; unlike the two commands above, these
    // do not toggle.
    on("mnuRootInfoHodepanel", [this] {
        Options().ShowCatInfo = false;
        ApplyOptions(*this);
    });
    on("mnuItemInfoHidepanel", [this] {
        Options().ShowBkmInfo = false;
        ApplyOptions(*this);
    });
    on("mnuRootHHide", [this] {
        Options().ShowCatHeader = false;
        ApplyOptions(*this);
    });
    on("mnuItemHHide", [this] {
        Options().ShowBkmHeader = false;
        ApplyOptions(*this);
    });
    // Compact tool bar, tray and exit.
    on("cmdRefreshCM", [this] { ctvRootClick(); });
    on("cmdNormal", [this] { SetProgMode(0); });
    // Each exit command goes through close(), so closeEvent runs as it does for the window's own
    // close button.
    on("cmdExitCM", [this] { close(); });
    on("mnuExit", [this] { close(); });
    on("mnuTClose", [this] { close(); });
    on("mnuTShowInterface", [this] { ShowInterface(); });
    // Database.
    on("mnuSave", [this] { onSaveCommand(); });
    on("mnuSetpassword", [this] { onSetPassword(); });
    on("mnuRemovepassword", [this] { onRemovePassword(); });
}

// ---- status bar, caption, notices ----

void TfrmMain::UpdateStatusAndCaption()
{
    // Without a collection the counts are zero, so this may run before start-up has set one.
    const TMyBookmark* collection = FCollection.get();
    const int folders = collection ? collection->CategoryCount() : 0;
    const int bookmarks = collection ? collection->BookmarkCount() : 0;
    const int marked = collection ? collection->MarkCount() : 0;
    FStatusPanels[0]->setText(FormatText(StringsText("Folders : %s"), QString::number(folders)) + QStringLiteral(", ")
                              + FormatText(StringsText("Bookmarks : %s"), QString::number(bookmarks))
                              + QStringLiteral(", ")
                              + FormatText(StringsText("Marked Bookmarks : %s"), QString::number(marked)));
    // Shows the file name without its folder: /data/links.db gives [links.db]. AppFile is read
    // anew here, so after a switch of database the title follows with the next call.
    setWindowTitle(CaptionPrefix + QStringLiteral(" [") + QFileInfo(Options().AppFile).fileName()
                   + QStringLiteral("]"));
}

// Refreshes the panels after the first, which belongs to UpdateStatusAndCaption. The indexes are
// used unchecked, so buildStatusBar must have made at least seven labels.
void TfrmMain::UpdateStatusPanels()
{
    const TKeyboardLocks locks = ReadKeyboardLocks();
    FStatusPanels[1]->setText(locks.caps ? QStringLiteral(" CAP") : QString());
    FStatusPanels[2]->setText(locks.num ? QStringLiteral(" NUM") : QString());
    FStatusPanels[3]->setText(locks.scroll ? QStringLiteral(" SCRL") : QString());
    // A key, a password still awaited or a password text is enough to count. A text of blanks
    // alone is not, because it is trimmed first.
    const bool hasPassword = FCollection
        && (FCollection->FileKey || FCollection->AwaitsPassword || !FCollection->CollectionPassword.trimmed().isEmpty());
    FStatusPanels[4]->setText(hasPassword ? CommonText("Password") : QString());
    FStatusPanels[5]->setText(FCollection && FCollection->Changed ? StateText("Changed") : QString());
    FStatusPanels[6]->setText(QStringLiteral(" ")
                              + QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
}

QString TfrmMain::StatusPanelText(int panel) const
{
    // value() gives null for an index outside the list, so a wrong panel number reads as empty
    // text and is ignored when setting.
    return FStatusPanels.value(panel) ? FStatusPanels[panel]->text() : QString();
}

void TfrmMain::SetStatusPanelText(int panel, const QString& text)
{
    if (FStatusPanels.value(panel))
        FStatusPanels[panel]->setText(text);
}

void TfrmMain::ShowNotice(const QString& title, const QString& text, int seconds)
{
    FNotices->Show(title, text, seconds);
}

// ---- forwarding to the panels ----

void TfrmMain::FillCategoryTree() { pnRoot->FillCategoryTree(); }
// Runs the tree's click handling from code, as the compact refresh command and the search do to
// show the selected category's bookmarks.
void TfrmMain::ctvRootClick() { pnRoot->ctvRootClick(); }
int TfrmMain::SelectedCategoryID() const { return pnRoot->SelectedCategoryID(); }
int TfrmMain::SelectedBookmarkID() const { return pnItem->SelectedBookmarkID(); }
void TfrmMain::FillBookmarkList() { pnItem->FillBookmarkList(); }
void TfrmMain::UpdateCategoryPanel() { pnRoot->UpdateCategoryPanel(); }
void TfrmMain::UpdateBookmarkPanel() { pnItem->UpdateBookmarkPanel(); }
void TfrmMain::UpdateCategoryCount() { pnRoot->UpdateCategoryCount(); }
void TfrmMain::UpdateBookmarkCount() { pnItem->UpdateBookmarkCount(); }

void TfrmMain::OpenBookmark(int id)
{
    // The tray's marked list and the marked window come here too.
    Commands->RunOnRecords([this, id] {
        // Null until the constructor has made the opening commands; a request before that does
        // nothing.
        if (FOpenCommands)
            FOpenCommands->OpenBookmark(id);
    });
}

// ---- application messages, show command ----

void TfrmMain::RegisterMessageServer(TAppMessageServer* server)
{
    // A minimized window counts as not visible, although Qt's isVisible() stays true for it. The
    // callback holds this window, so the server may use it only while the window lives.
    server->isMainWindowVisible = [this] { return isVisible() && !isMinimized(); };
    connect(server, &TAppMessageServer::messageReceived, this, &TfrmMain::HandleAppMessage);
}

void TfrmMain::HandleAppMessage(int message, const QString& activationToken)
{
    // Keeps the last 100 messages, known or not: the 101st pushes out the oldest.
    FReceivedMessages.append(message);
    if (FReceivedMessages.size() > 100)
        FReceivedMessages.removeFirst();
    if (message == TAppMessageServer::MsgShow) {
        ShowInterface(activationToken);
    } else if (message == TAppMessageServer::MsgAddPage) {
        FHandOver->PageHandedOver(activationToken);
    }
}

void TfrmMain::ShowInterface(const QString& activationToken)
{
    // Clears only the minimized flag, so a window that was maximized before comes back maximized;
    // showNormal() would lose that.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    // The token object lives to the end of the method, so the activation below runs inside its
    // scope.
    const TActivationTokenScope token(activationToken, QGuiApplication::platformName());
    activateWindow();
}

// ---- tray ----

// The tray's Marked submenu lists this many; "All marked..." opens the marked window for
// the rest.
constexpr int kTrayMarkedLimit = 30;

// Rebuilds the submenu from nothing at each call, so marks and titles changed since the last
// opening are picked up. clear() also deletes the old actions, and their connections go with them.
void TfrmMain::FillTrayMarkedMenu()
{
    mnuTMarked->clear();
    int added = 0;
    // While the records are locked no title is listed, and the submenu is hidden below.
    if (FCollection && !Commands->RecordsLocked()) {
        for (int i = 0; i < FCollection->Count(); ++i) {
            const TMyBookmarkItem& item = FCollection->Items(i);
            // An item is passed over only if both values are at their defaults; style "000" with
            // colour 5 is still listed.
            if (item.vsStyle == QLatin1String("000") && item.vsColor == 0)
                continue;
            // Tested when a further marked item turns up: exactly 30 fill the menu without the
            // extra entry, and the 31st adds it and ends the loop.
            if (added == kTrayMarkedLimit) {
                // A menu of thousands takes seconds to open and covers the screen: the
                // rest are in the marked window.
                mnuTMarked->addSeparator();
                QAction* all = mnuTMarked->addAction(ActionMenuText("All marked..."));
                all->setObjectName(QStringLiteral("mnuTAllMarked"));
                connect(all, &QAction::triggered, this, [this] { (*Commands)[QStringLiteral("cmdItemMarked")]->trigger(); });
                break;
            }
            QString caption = item.Title.trimmed();
            // A title of 70 characters is cut to 64 and, with the dots, takes 67.
            if (caption.size() > 64)
                caption = caption.left(64) + QStringLiteral("...");
            QAction* action = mnuTMarked->addAction(caption);
            // The action keeps the ID, not the item: the reference could be stale by the time the
            // entry is clicked, after a deletion or a change of database.
            const qint32 id = item.ID;
            connect(action, &QAction::triggered, this, [this, id] { OpenBookmark(id); });
            ++added;
        }
    }
    // Hides the submenu's entry in its parent menu when nothing was listed, so no empty submenu
    // opens.
    mnuTMarked->menuAction()->setVisible(added > 0);
}

// ---- modes and layout ----

void TfrmMain::SetProgMode(int mode)
{
    // The commands here pass 0 for normal, 1 for compact and 2 for browser. The option holds eight
    // bits, so a value above 255 would wrap.
    Options().ProgMode = static_cast<std::uint8_t>(mode);
    ApplyOptions(*this);
}

// The argument tells which item was clicked, not which split is wanted; that is read from the
// marks. If mnuHorizontalsplit has just become checked, mnuVerticalsplit is unchecked, MainSplit
// turns false and the panels are stacked. If the click has unchecked it, the vertical split comes
// on instead, so one of the two stays marked.
void TfrmMain::ToggleSplit(bool vertical)
{
    TMainCommands& c = *Commands;
    // The clicked item has flipped its own mark already; the other takes the opposite.
    QAction* clicked = c[vertical ? QStringLiteral("mnuVerticalsplit") : QStringLiteral("mnuHorizontalsplit")];
    QAction* other = c[vertical ? QStringLiteral("mnuHorizontalsplit") : QStringLiteral("mnuVerticalsplit")];
    other->setChecked(!clicked->isChecked());
    Options().MainSplit = c["mnuVerticalsplit"]->isChecked();
    // A vertical split means a vertical dividing line with the panels side by side, which Qt calls
    // a horizontal orientation.
    spMain->setOrientation(Options().MainSplit ? Qt::Horizontal : Qt::Vertical);
}


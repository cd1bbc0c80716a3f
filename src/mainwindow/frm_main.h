#pragma once

#include "mainwindow/main_commands.h"
#include "mainwindow/notice_center.h"
#include "mainwindow/tree_context.h"
#include "store/database_lock.h"
#include "store/load_status.h"
#include "store/password_text.h"
#include "store/unreadable_guard.h"

#include <QMainWindow>

#include <functional>

#include <memory>

class QLabel;
class QMenu;
class QSplitter;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class TAppMessageServer;
class TBookmarkPanel;
class TCategoryPanel;
class THandOverReceiver;
class TLinkCheckCommands;
class TMyBookmark;
class TBrowserImportOffer;
class TClipboardMonitor;
class TOpenBookmarkCommands;
class TWebPanel;
class TWindowLayout;

// The main window: category panel, bookmark panel, internal browser panel, menus, tool
// bars, status bar and tray icon. Construction is FormCreate; the collection is given to it
// afterwards by the start-up sequence (SetCollection, then LoadDatabase).
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override; // FormDestroy

    // The process-wide collection (nullptr before start-up created it).
    TMyBookmark* Collection() const { return FCollection.get(); }
    void SetCollection(std::unique_ptr<TMyBookmark> collection);
    // Loads AppFile into the collection; an existing file that does not read whole is
    // reported and kept from being written over unasked. The file's lock is held from here
    // on, in place of the previous database's.
    TLoadStatus LoadDatabase(const QString& path);
    const TDatabaseLock& DatabaseLock() const { return FDatabaseLock; }
    // The save routine: backup, write, clear Changed, when Changed is set. False when the
    // write failed (reported with a notice).
    bool SaveDatabase();
    // The save-on-exit routine. True when the window may close: nothing to save, saved, or
    // the user chose another file or to close without saving. A failed save at an
    // unattended close leaves the collection in a recovery file.
    bool SaveOnExit();
    // At start: offers the recovery file a failed unattended close left for this database.
    void OfferRecovery();
    // Asks for the file to save to when the database cannot be saved at close; empty when
    // cancelled. Tests put an answer in its place.
    std::function<QString(const QString& folder)> askSaveFileName;

    // Start-up steps that need the window (run by the start-up sequence).
    void RegisterMessageServer(TAppMessageServer* server);
    void InstallTray(); // tray menu, icon and the start hidden rule
    // From here on a change of the clipboard's text offers its addresses.
    void StartClipboardMonitor();

    // Status bar and caption.
    void UpdateStatusAndCaption();
    void UpdateStatusPanels(); // Timer1: panels 1 to 6
    QString StatusPanelText(int panel) const;
    void SetStatusPanelText(int panel, const QString& text);
    void ShowNotice(const QString& title, const QString& text, int seconds);
    TNoticeCenter* Notices() const { return FNotices; }

    // The tree and the list (forwarded to the panels).
    void FillCategoryTree();
    void ctvRootClick();
    int SelectedCategoryID() const;
    int SelectedBookmarkID() const;
    void FillBookmarkList();
    void UpdateCategoryPanel();
    void UpdateBookmarkPanel();
    void UpdateCategoryCount();
    void UpdateBookmarkCount();

    // The show command: restored, visible, in front (with the desktop's activation token
    // when one came with the request).
    void ShowInterface(const QString& activationToken = QString());
    // An application message (7537 show, 7538 add the handed-over page).
    void HandleAppMessage(int message, const QString& activationToken = QString());
    const QList<int>& ReceivedMessages() const { return FReceivedMessages; }

    // Closing without questions (termination signal, end of the desktop session): saves as
    // at exit and writes the settings.
    void CloseUnattended();
    // The close handlers, public for the start-up sequence and tests.
    bool FormCloseQuery();
    void FormClose();
    void FormShow();
    // Runs the password prompt now (normally queued by the gate).
    void RunPasswordPrompt();

    // The program modes and view commands.
    void SetProgMode(int mode);
    void ToggleSplit(bool vertical);
    // Tray menu opening: rebuilds the Marked submenu.
    void FillTrayMarkedMenu();
    // Opens a bookmark in its browser and records the visit (TOpenBookmarkCommands).
    void OpenBookmark(int id);

signals:
    // The window has closed for good (after the database and settings were saved).
    void formClosed();
    // Bookmarks were deleted from the collection.
    void bookmarksDeleted(const QList<int>& ids);
    // The collection was replaced or emptied: no earlier record may be written to.
    void collectionReplaced();

public:
    // Link-check counters (started, finished); a difference means checks are running.
    int FChecksStarted = 0;
    int FChecksFinished = 0;

    // Commands (QActions named as the commands), menus and controls, named as in the docs.
    TMainCommands* Commands = nullptr;
    TBrowserImportOffer* BrowserImportOffer = nullptr;
    TClipboardMonitor* ClipboardMonitor = nullptr; // from start-up on
    TWindowLayout* Layout = nullptr;               // bounds, state and splitters per mode
    QMenuBar* MainMenu = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEncryptdatabasefile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuSorting = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuApplication = nullptr;
    QMenu* mnuMarked = nullptr;
    QMenu* mnuService = nullptr;
    QMenu* mnuFavorites = nullptr;
    QMenu* mnuHistory = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuSplitSeparator = nullptr;
    QMenu* pmRoots = nullptr;
    QMenu* pmItem = nullptr;
    QMenu* pmRoot = nullptr;
    QMenu* pmRootH = nullptr;
    QMenu* pmRootInfo = nullptr;
    QMenu* pmItemH = nullptr;
    QMenu* pmItemInfo = nullptr;
    QMenu* pmTrayIcon = nullptr;
    QMenu* mnuTMarked = nullptr;
    QMenu* pmWeb = nullptr;
    QMenu* pmWebView = nullptr;
    QMenu* pmWebTool = nullptr;
    QMenu* pmWebMail = nullptr;
    QMenu* pmWebImage = nullptr;

    TCategoryPanel* pnRoot = nullptr;
    TBookmarkPanel* pnItem = nullptr;
    TWebPanel* pnWeb = nullptr;
    QSplitter* spMain = nullptr;  // category panel | the rest
    QSplitter* spItem = nullptr;  // bookmark list over the browser panel
    QWidget* pnRight = nullptr;   // compact tool bar, list and browser
    QToolBar* pRootAdv = nullptr;
    QStatusBar* sbCommon = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* tmSave = nullptr;
    QTimer* tmClipboard = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPanels();
    void buildMenus();
    void buildToolBars();
    void buildStatusBar();
    void buildTray();
    void connectCommands();
    void onGateStateChanged(TGateState state);
    void onPasswordRequired();
    void onAutoSave();
    void onSaveCommand();
    void onSetPassword();
    void onRemovePassword();
    bool askCurrentPassword(const QString& caption);
    void openWithPassword(TPassword password);
    void onBoundsSettled();
    void reportUnreadable(const QString& path, TLoadStatus status);
    QString saveDatabaseOrReason();
    bool askAfterFailedSave(QString reason);
    void keepInRecoveryFile();

    std::unique_ptr<TMyBookmark> FCollection;
    TOpenBookmarkCommands* FOpenCommands = nullptr;
    THandOverReceiver* FHandOver = nullptr;
    TLinkCheckCommands* FLinkChecks = nullptr;
    TUnreadableGuard FUnreadable;
    TDatabaseLock FDatabaseLock;
    QString FRecoveryFile; // opened at start; removed once the database is saved
    TNoticeCenter* FNotices = nullptr;
    QList<QLabel*> FStatusPanels;
    QList<int> FReceivedMessages;
    QTimer* FBoundsTimer = nullptr;
    bool FClosing = false;
    bool FUnattended = false;
    bool FPromptQueued = false;
    bool FPromptOpen = false;
    bool FRecoveryAfterUnlock = false; // a sealed database: its recovery file is offered once open
    bool FSealNoticeDue = false;       // an older-form file: said once its sealed form is saved
    bool FFirstShown = false;
    bool FApplyingBounds = false;

    friend void ApplyOptions(TfrmMain& form);
    friend void ApplyMainWindowTexts(TfrmMain& form);
    friend class TfrmMainLayout;
};

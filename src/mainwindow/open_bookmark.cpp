/*
 * Turns the open commands into page views and counts the visits. OpenBookmark lets DecideOpen
 * choose, then hands the address to a desktop browser, whose outcome comes back later in
 * browserLaunchEnded, or to NavigateInternal, which answers at once. Both paths meet in
 * countVisit, which finds the record again by its ID. Clicks on an address and "Open Internal" go
 * through ShowInInternalBrowser instead and leave the Changed flag as it is.
 */
#include "mainwindow/open_bookmark.h"

#include "mainwindow/bookmark_panel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_web_panel.h"
#include "mainwindow/notice_text.h"
#include "platform/code_page.h"
#include "platform/ui/desktop_services_launcher.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/my_bookmark.h"
#include "store/record_visit.h"

#include <QAction>
#include <QSystemTrayIcon>
#include <QTreeView>
#include <QUrl>

TOpenBookmarkCommands::TOpenBookmarkCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    // The form's Commands and pnItem are used during construction, so both must exist before this
    // object is made.
    TMainCommands& c = *form.Commands;
    const auto on = [this, &c](const char* name, void (TOpenBookmarkCommands::*slot)()) {
        c.Provide(QString::fromLatin1(name), this, slot);
    };
    on("cmdOpen", &TOpenBookmarkCommands::cmdOpenClick);
    on("mnuItemOpen", &TOpenBookmarkCommands::cmdOpenClick);
    on("cmdOpenCM", &TOpenBookmarkCommands::cmdOpenClick);
    on("mnuItemOpenall", &TOpenBookmarkCommands::mnuItemOpenallClick);
    on("mnuOpenInternal", &TOpenBookmarkCommands::mnuOpenInternalClick);
    connect(form.pnItem, &TBookmarkPanel::urlClicked, this, &TOpenBookmarkCommands::ShowInInternalBrowser);
    // The row buttons follow the list's focus and selection.
    const QList<QAction*> rowActions{c["cmdItemEdit"], c["cmdItemDel"], c["cmdOpen"]};
    form.pnItem->setRowActions(rowActions);
    // Gives the buttons their starting state. An ID of 0 is a real selection; only a negative one
    // means that nothing is selected.
    for (QAction* action : rowActions)
        action->setEnabled(form.SelectedBookmarkID() >= 0);
}

void TOpenBookmarkCommands::HideToTray()
{
    // Without a tray to come back from, the window is minimised instead of hidden.
    if (FForm.TrayIcon && FForm.TrayIcon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable())
        FForm.hide();
    else if (FForm.isVisible())
        FForm.showMinimized();
}

bool TOpenBookmarkCommands::NavigateInternal(const QString& url)
{
    // The filter runs first, so a refused address reaches neither showInside nor the panel. An
    // empty result means refusal.
    const QUrl address = OpenableUrl(url);
    if (address.isEmpty()) {
        FForm.ShowNotice(StateText("Information"), RefusedAddressText(url), 4);
        return false;
    }
    if (showInside) {
        showInside(address.toString());
        return true;
    }
    // Without a panel nothing is shown and no notice appears; the false result keeps the callers
    // from counting a visit.
    if (!FForm.pnWeb)
        return false;
    // The page in the panel is stopped before the next one is requested.
    FForm.pnWeb->Stop();
    FForm.pnWeb->Navigate(address);
    return true;
}

void TOpenBookmarkCommands::OpenBookmark(int id)
{
    TMyBookmark* collection = FForm.Collection();
    const TOpenDecision decision = collection ? DecideOpen(*collection, id, Options().ProgMode) : TOpenDecision{};
    // True only when a desktop browser will be started. That case puts off hiding the window until
    // browserLaunchEnded, so a failed start leaves the window where it was.
    const bool toBrowser = decision.Refusal == TOpenRefusal::None
        && (decision.Browser == DefaultBrowser || decision.Browser == NewBrowserWindow);
    if (Options().AutoMiniOnOpen && !toBrowser)
        HideToTray();
    switch (decision.Refusal) {
    case TOpenRefusal::NotFound:
        return;
    case TOpenRefusal::Prohibited:
        FForm.ShowNotice(StateText("Information"),
                         FormatText(StringsText("Bookmark %s is prohibited to open"),
                                    QLatin1Char('\'') + decision.Title + QLatin1Char('\'')),
                         4);
        return;
    case TOpenRefusal::InternalInCompactMode:
        FForm.ShowNotice(StateText("Information"),
                         StringsText("Internal browser in this mode is not accessible"), 4);
        return;
    case TOpenRefusal::None:
        break;
    }

    // The trimmed address is used for launching, for navigation and in the notices alike.
    const QString address = decision.URL.trimmed();
    if (toBrowser) {
        const TBrowserWindow window = decision.Browser == NewBrowserWindow ? TBrowserWindow::New : TBrowserWindow::Default;
        // Only the new-window launch gets the address passed through the system code page. The
        // notices and the callback keep the unconverted address, so the user reads it as it was
        // stored.
        const QString handed = window == TBrowserWindow::New ? ThroughSystemCodePage(address) : address;
        // The callback captures the ID and address by value because it can run after this method
        // has returned. A false return means the address was refused, which is reported below; a
        // failed start is reported through the callback.
        const bool accepted = OpenAddress(DesktopLauncher(), handed, window, this, [this, id, address](const QString& failure) {
            browserLaunchEnded(id, address, failure);
        });
        if (!accepted)
            FForm.ShowNotice(StateText("Information"), RefusedAddressText(address), 4);
        return;
    }
    // A refused address or an absent panel ends here, before the visit is counted.
    if (decision.Browser == InternalBrowser && !NavigateInternal(address))
        return;
    countVisit(id, true);
}

// Second half of OpenBookmark for desktop browsers. An empty failure text means the browser took
// the address; only then is the window hidden and the visit counted.
void TOpenBookmarkCommands::browserLaunchEnded(int id, const QString& address, const QString& failure)
{
    if (!failure.isEmpty()) {
        FForm.ShowNotice(StateText("Error"), LaunchFailedText(address, failure), 6);
        return;
    }
    if (Options().AutoMiniOnOpen)
        HideToTray();
    countVisit(id, true);
}

void TOpenBookmarkCommands::countVisit(int id, bool changed)
{
    // Looked up afresh: a launch reports a moment later, when the collection may be another.
    TMyBookmark* collection = FForm.Collection();
    // A negative ID or an ID no longer in the collection gives -1, and the visit is dropped
    // without a message.
    const int index = collection && id >= 0 ? collection->IndexOfID(id) : -1;
    if (index < 0)
        return;
    RecordVisit(*collection, index, Now());
    // OpenBookmark passes true and ShowInInternalBrowser false; the visit itself is recorded
    // either way.
    if (changed)
        collection->Changed = true;
    FForm.pnItem->RefreshBookmarkRow(id);
}

void TOpenBookmarkCommands::cmdOpenClick()
{
    try {
        // Each ID is opened in turn, so several selected rows can lead to several launches and
        // notices.
        for (int id : FForm.pnItem->SelectedBookmarkIDs())
            OpenBookmark(id);
    } catch (const std::exception&) {
        // One failed opening ends the run without a message.
    }
}

void TOpenBookmarkCommands::mnuItemOpenallClick()
{
    // The selection must be made first, because cmdOpenClick works on whatever is selected. All
    // rows stay selected afterwards.
    FForm.pnItem->cItems->selectAll();
    cmdOpenClick();
}

void TOpenBookmarkCommands::ShowInInternalBrowser(int id, const QString& url)
{
    TMyBookmark* collection = FForm.Collection();
    // The record is checked before navigating, so an ID that is not in the collection shows no
    // page.
    if (!collection || id < 0 || collection->IndexOfID(id) < 0)
        return;
    if (NavigateInternal(url))
        countVisit(id, false);
}

void TOpenBookmarkCommands::mnuOpenInternalClick()
{
    const int id = FForm.SelectedBookmarkID();
    TMyBookmark* collection = FForm.Collection();
    const int index = collection && id >= 0 ? collection->IndexOfID(id) : -1;
    if (index < 0) {
        FForm.ShowNotice(StateText("Information"), QStringLiteral("Please select a link"), 6);
        return;
    }
    // Goes through the same route as a click on the address, so the visit leaves Changed alone,
    // unlike one made by OpenBookmark.
    ShowInInternalBrowser(id, collection->Items(index).URL);
}

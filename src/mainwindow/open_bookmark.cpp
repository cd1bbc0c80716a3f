#include "mainwindow/open_bookmark.h"

#include "mainwindow/bookmark_panel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_web_panel.h"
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

void TOpenBookmarkCommands::NavigateInternal(const QString& url)
{
    const QString address = url.trimmed();
    if (showInside) {
        showInside(address);
        return;
    }
    if (!FForm.pnWeb)
        return;
    FForm.pnWeb->Stop();
    FForm.pnWeb->Navigate(QUrl::fromUserInput(address));
}

void TOpenBookmarkCommands::OpenBookmark(int id)
{
    if (Options().AutoMiniOnOpen)
        HideToTray();
    TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    const TOpenDecision decision = DecideOpen(*collection, id, Options().ProgMode);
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
    const bool toDesktop = decision.Browser == DefaultBrowser || decision.Browser == NewBrowserWindow;
    if (toDesktop && !IsSafeAddress(decision.URL.trimmed())) {
        FForm.ShowNotice(StateText("Information"),
                         FormatText(StringsText("%s is not opened: only web and file addresses are handed on"),
                                    QLatin1Char('\'') + decision.URL.trimmed() + QLatin1Char('\'')),
                         4);
        return;
    }

    RecordVisit(*collection, decision.Position, Now());
    // Failures of the desktop or the browser are not reported: the visit stays recorded.
    switch (decision.Browser) {
    case DefaultBrowser:
        OpenAddress(DesktopLauncher(), decision.URL);
        break;
    case NewBrowserWindow:
        OpenAddressInNewWindow(DesktopLauncher(), ThroughSystemCodePage(decision.URL.trimmed()));
        break;
    case InternalBrowser:
        NavigateInternal(decision.URL);
        break;
    default:
        break;
    }
    collection->Changed = true;
    FForm.pnItem->RefreshBookmarkRow(id);
}

void TOpenBookmarkCommands::cmdOpenClick()
{
    try {
        for (int id : FForm.pnItem->SelectedBookmarkIDs())
            OpenBookmark(id);
    } catch (const std::exception&) {
        // One failed opening ends the run without a message.
    }
}

void TOpenBookmarkCommands::mnuItemOpenallClick()
{
    FForm.pnItem->cItems->selectAll();
    cmdOpenClick();
}

void TOpenBookmarkCommands::ShowInInternalBrowser(int id, const QString& url)
{
    TMyBookmark* collection = FForm.Collection();
    if (!collection || id < 0 || collection->IndexOfID(id) < 0)
        return;
    NavigateInternal(url);
    RecordVisit(*collection, collection->IndexOfID(id), Now());
    FForm.pnItem->RefreshBookmarkRow(id);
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
    ShowInInternalBrowser(id, collection->Items(index).URL);
}

/*
 * Takes gathered addresses from an offer to bookmarks in the selected category. OfferLinks runs
 * the modal window and hands the ticked links to AddToSelectedCategory, which checks the category,
 * stores them and refreshes the views; callers holding plain addresses enter at that second step.
 * Opening an address is a separate path that adds nothing and reports through notices.
 */
#include "mainwindow/link_offer.h"

#include "dialogs/frm_get_urls.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_web_panel.h"
#include "mainwindow/notice_text.h"
#include "platform/desktop_launcher.h"
#include "platform/ui/desktop_services_launcher.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/my_bookmark.h"
#include "system/ui/window_helpers.h"

#include <QAction>
#include <QCheckBox>

namespace {


// The internal panel is the only window an offered address can come from.
void closePanel(TfrmMain& form)
{
    if (!form.pnWeb || !form.pnWeb->isVisible())
        return;
    form.pnWeb->Stop();
    (*form.Commands)[QStringLiteral("mnuWebHidepanel")]->trigger();
}

bool isCategory(const TMyBookmark& collection, int id)
{
    // A negative id becomes position -1 without a lookup, so no selection and an id the collection
    // lacks both end as false before Items is reached.
    const int position = id < 0 ? -1 : collection.IndexOfID(id);
    return position >= 0 && collection.Items(position).RootType == 0;
}

} // namespace

int OfferLinks(TfrmMain& form, TLinkOffer& offer)
{
    if (offer.Links.isEmpty() || !form.Collection())
        return -1;
    TfrmGetURLs dialog(&form);
    dialog.setWindowTitle(offer.Caption);
    dialog.SetModernMenus(true);
    dialog.cStopClipboardMonitor->setVisible(offer.ShowStopMonitor);
    dialog.cStopClipboardMonitor->setChecked(offer.StopMonitor);
    dialog.SetLinks(offer.Links, offer.Note);
    dialog.openAddress = [&form](const QString& address) { OpenOfferedAddress(form, address); };
    dialog.closeWindow = [&form](const TCollectedLink&) { closePanel(form); };
    // Failing here returns before the dialog runs, so offer.StopMonitor keeps the value it came in
    // with.
    if (!ForceForegroundWindow(&dialog))
        return -1;
    const int result = ExecCommandDialog(dialog);
    // Read before the result is looked at, so the check box counts even when the window is
    // cancelled.
    offer.StopMonitor = dialog.cStopClipboardMonitor->isChecked();
    if (result != QDialog::Accepted)
        return 0;
    // A missing category gives -1 here but is returned as 0, since -1 tells the caller that the
    // window was not shown. The notice has already been given by then.
    const int added = AddToSelectedCategory(form, dialog.CheckedLinks());
    if (added < 0)
        return 0;
    form.ShowNotice(StateText("Information"), QStringLiteral("Added %1 bookmarks").arg(added), 4);
    return added;
}

int AddToSelectedCategory(TfrmMain& form, const QList<TCollectedLink>& links)
{
    // Looked up afresh: the collection is the window's to replace while a dialog was up.
    TMyBookmark* collection = form.Collection();
    const int category = form.SelectedCategoryID();
    if (!collection || !isCategory(*collection, category)) {
        form.ShowNotice(StateText("Information"), StateText("No category is selected"), 4);
        return -1;
    }
    const int added = AddCollectedBookmarks(*collection, category, links, Now(), StringsText("Add collected links"));
    form.ctvRootClick();
    return added;
}

int AddToSelectedCategory(TfrmMain& form, const QStringList& addresses)
{
    // Plain addresses carry no title or source name, so both stay empty and the origin is Outside.
    QList<TCollectedLink> links;
    for (const QString& address : addresses)
        links.append({address, QString(), TLinkOrigin::Outside, QString()});
    return AddToSelectedCategory(form, links);
}

void OpenOfferedAddress(TfrmMain& form, const QString& address)
{
    // The callback holds its own copy of the address, so it does not depend on the caller's string
    // still existing when the outcome arrives.
    const bool accepted = OpenAddress(DesktopLauncher(), address, TBrowserWindow::Default, &form,
                                      [&form, address](const QString& failure) {
                                          // An empty failure text means the launch went well and
                                          // needs no notice.
                                          if (!failure.isEmpty())
                                              form.ShowNotice(StateText("Error"), LaunchFailedText(address, failure), 6);
                                      });
    if (!accepted)
        form.ShowNotice(StateText("Information"), RefusedAddressText(address), 4);
}


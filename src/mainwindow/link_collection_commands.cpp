/*
 * Carries out the two commands that bring in addresses from outside the collection. One gathers
 * links from the internal panel, the open browser tabs and the clipboard, in that order, into a
 * TLinkOffer and hands it to OfferLinks. The other shows the typed addresses in a dialog and
 * passes the selected ones to AddToSelectedCategory. Both run inside TMainCommands::Run, so they
 * are refused while the collection is locked.
 */
#include "mainwindow/link_collection_commands.h"

#include "dialogs/frm_ie_info.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/link_offer.h"
#include "mainwindow/main_web_panel.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "system/registry_helpers.h"
#include "system/ui/clipboard.h"
#include "system/ui/wait_cursor.h"
#include "web/open_tabs.h"

#include <QAction>

TLinkCollectionCommands::TLinkCollectionCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    // form.Commands must exist by now, and Provide throws std::out_of_range for a name the command
    // table lacks.
    TMainCommands& c = *form.Commands;
    c.Provide(QStringLiteral("mnuGetURLs"), this, &TLinkCollectionCommands::mnuGetURLsClick);
    c.Provide(QStringLiteral("mnuExplorerTyped"), this, &TLinkCollectionCommands::mnuExplorerTypedClick);
    // Triggers the menu action instead of calling its handler, so disabling mnuExplorerTyped also
    // stops the button, and the work passes through Run a second time under the menu name.
    c.Provide(QStringLiteral("cmdExplorerTyped"), this, [&c] { c["mnuExplorerTyped"]->trigger(); });
}

QString TLinkCollectionCommands::captionOf(const char* command) const
{
    // Drops the mnemonic mark: "&Explorer typed" gives the title "Explorer typed".
    return (*FForm.Commands)[QString::fromLatin1(command)]->text().remove(QLatin1Char('&'));
}

void TLinkCollectionCommands::mnuGetURLsClick()
{
    TLinkOffer offer;
    {
        // Lives only in this block, so the wait cursor is gone before OfferLinks opens its window.
        TWaitCursor wait;
        offer.Caption = captionOf("mnuGetURLs");
        if (FForm.pnWeb && FForm.pnWeb->view()) {
            const QString page = FForm.pnWeb->CurrentUrl().toString();
            AppendCollectedLinks(offer.Links, {page}, OptionsText("Internal Browser"), TLinkOrigin::InternalPanel);
        }
        const TOpenTabs tabs = ReadOpenTabs();
        offer.Links.append(tabs.Links);
        QString clipboard;
        if (GetClipboardText(&FForm, clipboard))
            offer.Links.append(CollectedLinksInText(clipboard, CommonText("Clipboard")));
        if (!tabs.Skipped.isEmpty())
            offer.Note = FormatText(StateText("%s could not be read and was skipped"),
                                    tabs.Skipped.join(QStringLiteral(", ")));
    }
    if (offer.Links.isEmpty()) {
        // Nothing to offer; only a session file that did not read is worth a word.
        if (!offer.Note.isEmpty())
            FForm.ShowNotice(StateText("Information"), offer.Note, 4);
        return;
    }
    OfferLinks(FForm, offer);
}

void TLinkCollectionCommands::mnuExplorerTypedClick()
{
    TfrmIEInfo dialog(&FForm);
    dialog.SetShowGrids(Options().ShowGrids);
    QStringList typed;
    GetTypedURLs(typed);
    dialog.SetAddresses(typed);
    dialog.setWindowTitle(captionOf("mnuExplorerTyped"));
    dialog.openAddress = [this](const QString& address) { OpenOfferedAddress(FForm, address); };
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return;
    AddToSelectedCategory(FForm, dialog.SelectedAddresses());
}

/*
 * Offers to bring in bookmarks from other browsers through a bar placed in the right panel.
 * OfferWhenEmpty searches for sources only when the setting and an empty collection allow it. The
 * bar's signals then lead either to the import, run through RunOnRecords, or to the offer being
 * switched off. The command cmdRefresh makes the bar's text follow whether the collection is still
 * empty.
 */
#include "mainwindow/browser_import_offer.h"

#include "exchange/browser_sources.h"
#include "mainwindow/browser_import_bar.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/import_commands.h"
#include "mainwindow/main_commands.h"
#include "settings/options.h"
#include "store/my_bookmark.h"

#include <QAction>
#include <QSplitter>
#include <QVBoxLayout>

TBrowserImportOffer::TBrowserImportOffer(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    setObjectName(QStringLiteral("BrowserImportOffer"));
    FBar = new TBrowserImportBar(form.pnRight);
    // Under the compact tool bar, straight above the list.
    if (auto* layout = qobject_cast<QVBoxLayout*>(form.pnRight->layout()))
        layout->insertWidget(layout->indexOf(form.spItem), FBar);
    connect(FBar, &TBrowserImportBar::sourceChosen, this, &TBrowserImportOffer::onSourceChosen);
    connect(FBar, &TBrowserImportBar::declined, this, &TBrowserImportOffer::onDeclined);
    connect((*form.Commands)[QStringLiteral("cmdRefresh")], &QAction::triggered, this,
            &TBrowserImportOffer::updateText);
    // The lookup is made once, so the import commands must already be a child of the form when
    // this object is built; otherwise this connection is not made.
    if (auto* imports = form.findChild<TImportCommands*>())
        connect(imports, &TImportCommands::browserSourceImported, FBar, &TBrowserImportBar::Withdraw);
}

void TBrowserImportOffer::OfferWhenEmpty()
{
    const TMyBookmark* collection = FForm.Collection();
    if (!Options().OfferBrowserImport || !collection || collection->Count() > 0)
        return;
    const QList<TBrowserSource> sources = FindBrowserSources();
    if (!sources.isEmpty())
        FBar->Offer(sources);
}

void TBrowserImportOffer::onSourceChosen(const TBrowserSource& source)
{
    if (auto* imports = FForm.findChild<TImportCommands*>())
        FForm.Commands->RunOnRecords([imports, source] { imports->ImportFromBrowser(source); });
}

void TBrowserImportOffer::onDeclined()
{
    FBar->hide();
    // The flag changes before the save, so even after a failed save the offer stays off for this
    // run.
    Options().OfferBrowserImport = false;
    try {
        SaveOptions();
    } catch (const std::exception&) {
        // Written again when the program closes.
    }
}

// The other browsers stay offered once one's bookmarks are in; the text says so.
void TBrowserImportOffer::updateText()
{
    const TMyBookmark* collection = FForm.Collection();
    FBar->SetCollectionEmpty(collection && collection->Count() == 0);
}

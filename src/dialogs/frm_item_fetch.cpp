// "Get From Web" in the bookmark dialog: the local-file branch and the asynchronous fetch.
#include "dialogs/frm_item.h"

#include "dialogs/frm_item_values.h"
#include "settings/options.h"
#include "web/page_fetch.h"
#include "web/page_fetch_local.h"
#include "web/page_request_proxy.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

void FillList(QListWidget* list, const QStringList& items)
{
    list->clear();
    list->addItems(items);
}

} // namespace

bool TfrmItem::IsFetching() const
{
    return FFetching;
}

void TfrmItem::cmdParseClick()
{
    if (FFetching)
        return;
    const QString address = cURL->text().trimmed();
    cURL->setText(address);
    if (IsLocalFileAddress(address)) {
        try {
            FillFromLocalFile(address, true);
            return;
        } catch (const std::exception&) {
            // The address may still mean something on the web.
        }
    }
    StartWebFetch(address);
}

void TfrmItem::FillFromLocalFile(const QString& path, bool fromGetFromWeb)
{
    ApplyLocalResult(LocalFileResult(path), fromGetFromWeb);
}

void TfrmItem::ApplyLocalResult(const TPageFetchResult& result, bool fromGetFromWeb)
{
    const QString now = DateText(Now());
    cTitle->setText(result.Title);
    cNotes->setPlainText(result.FileInfoLines.join(QLatin1Char('\n')));
    if (fromGetFromWeb) {
        cModified->setText(now);
        cVisits->setText(QString::number(NumberOrMinusOne(cVisits->text()) + 1));
        cVisitedAgo->setText(cVisited->text());
        cVisited->setText(now);
        cSrcSizeAgo->setText(cSrcSize->text());
    } else {
        for (QLineEdit* date : {cCreated, cModified, cVisited, cVisitedAgo})
            date->setText(now);
        cVisits->setText(QStringLiteral("0"));
        cSrcSizeAgo->setText(QStringLiteral("0"));
    }
    cSrcSize->setText(QString::number(result.Size));
    cStatusCode->setText(QString::number(result.StatusCode));
    cSiteStatus->setText(result.StatusText);
}

void TfrmItem::StartWebFetch(const QString& address)
{
    if (!FFetch) {
        // One client for the dialog's life, so cookies carry from one fetch to the next.
        FFetch = new TPageFetch(this);
        connect(FFetch, &TPageFetch::statusMessage, this, &TfrmItem::ShowStatus);
        connect(FFetch, &TPageFetch::progress, this, &TfrmItem::OnFetchProgress);
        connect(FFetch, &TPageFetch::finished, this, &TfrmItem::OnFetchFinished);
    }
    FFetch->setProxy(ProxySettingsFromOptions(Options()));
    FFetch->setIconFolder(Options().icoFolder);

    FFetching = true;
    setCursor(Qt::BusyCursor);
    cmdParse->setEnabled(false);
    cProgressBar->setRange(0, 100);
    cProgressBar->setValue(0);
    ShowStatus(QStringLiteral("Connecting to ") + address);
    FFetch->start(address);
}

void TfrmItem::OnFetchProgress(qint64 bytesRead, qint64 bytesExpected)
{
    if (bytesExpected > 0) {
        // In thousandths: the bar counts in int, pages may not fit.
        cProgressBar->setRange(0, 1000);
        cProgressBar->setValue(static_cast<int>(std::clamp<qint64>(bytesRead * 1000 / bytesExpected, 0, 1000)));
    } else {
        cProgressBar->setRange(0, 0); // length unknown: a busy bar
    }
}

void TfrmItem::OnFetchFinished()
{
    if (!FFetching)
        return;
    const TPageFetchResult result = FFetch->result();
    EndFetch();
    if (result.LocalFile)
        ApplyLocalResult(result, true);
    else
        ApplyWebResult(result);
}

void TfrmItem::ApplyWebResult(const TPageFetchResult& result)
{
    if (!result.Succeeded())
        ShowError(result.ErrorMessage);
    cStatusCode->setText(QString::number(result.StatusCode));
    cSiteStatus->setText(result.StatusText);
    cVisitedAgo->setText(cVisited->text());
    cVisited->setText(DateText(Now()));
    cSrcSizeAgo->setText(cSrcSize->text());
    cSrcSize->setText(QString::number(result.Size));
    // A page without them, or no page at all, empties these on purpose.
    cTitle->setText(result.Title);
    cKeywords->setPlainText(result.Keywords);
    cNotes->setPlainText(result.Description);
    // A page read in the wrong set is repaired from its own bytes by the encoding entries.
    FFieldBytes[TItemField::Title] = TFieldBytes{cTitle->text(), result.TitleBytes, result.PageEncoding};
    FFieldBytes[TItemField::Keywords] = TFieldBytes{cKeywords->toPlainText(), result.KeywordsBytes, result.PageEncoding};
    FFieldBytes[TItemField::Note] = TFieldBytes{cNotes->toPlainText(), result.DescriptionBytes, result.PageEncoding};
    if (!result.PageText.trimmed().isEmpty()) {
        FillList(lbHyperlinks, result.Hyperlinks);
        FillList(lbHTTPLinks, result.HTTPLinks);
        FillList(lbEmails, result.EMails);
        FillList(lbImages, result.Images);
        FillList(lbLocal, result.Local);
    }
    ShowStatus(result.Succeeded() ? QStringLiteral("Completed") : result.ErrorMessage);
    if (result.StatusCode == 200)
        pcMain->setTabVisible(pcMain->indexOf(tsSources), true);
}

void TfrmItem::EndFetch()
{
    FFetching = false;
    cProgressBar->setRange(0, 100);
    cProgressBar->setValue(0);
    cmdParse->setEnabled(true);
    unsetCursor();
}

void TfrmItem::AbortFetch()
{
    if (!FFetching)
        return;
    // The half-done fetch is dropped with its client; a new fetch gets a fresh one.
    TPageFetch* fetch = std::exchange(FFetch, nullptr);
    fetch->disconnect(this);
    fetch->cancel();
    fetch->deleteLater();
    EndFetch();
}

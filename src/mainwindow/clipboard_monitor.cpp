#include "mainwindow/clipboard_monitor.h"

#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/link_offer.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "system/ui/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>

TClipboardMonitor::TClipboardMonitor(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
    , FSignalled(PlatformSignalsChanges())
{
    setObjectName(QStringLiteral("ClipboardMonitor"));
    // What is on the clipboard at start was put there before: it is not offered.
    GetClipboardText(&FForm, FLastText);
    connect(form.tmClipboard, &QTimer::timeout, this, &TClipboardMonitor::onTick);
    // Queued: a change made by one of our own commands is looked at once that command is done.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &TClipboardMonitor::tmClipboardTimer,
                Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            QTimer::singleShot(0, this, &TClipboardMonitor::tmClipboardTimer);
    });
    if (!FSignalled && Watching())
        form.tmClipboard->start();
}

bool TClipboardMonitor::Watching()
{
    return Options().WatchClipboard && !Options().ClipboardMonitorStopped;
}

void TClipboardMonitor::Resume()
{
    // What the clipboard holds now was put there while nobody watched.
    GetClipboardText(&FForm, FLastText);
    if (!FSignalled && Watching())
        FForm.tmClipboard->start();
}

bool TClipboardMonitor::PlatformSignalsChanges()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("wayland")
        || platform == QLatin1String("offscreen") || platform == QLatin1String("windows");
}

void TClipboardMonitor::onTick()
{
    tmClipboardTimer();
    // With a change signal the timer only runs while a look waits for a modal window.
    if (FSignalled && !FPending)
        FForm.tmClipboard->stop();
}

bool TClipboardMonitor::busy() const
{
    return FOffering || QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || OpenCommandDialogs() > 0;
}

void TClipboardMonitor::tmClipboardTimer()
{
    if (!Watching()) {
        FForm.tmClipboard->stop();
        FPending = false;
        return;
    }
    if (busy()) {
        FPending = true;
        FForm.tmClipboard->start();
        return;
    }
    FPending = false;
    QString text;
    if (!GetClipboardText(&FForm, text))
        return; // no text (a picture, say): the text seen last stays
    if (text.compare(FLastText, Qt::CaseInsensitive) == 0)
        return;
    FLastText = text;
    // An address the user copied from this program is one it has already.
    if (!ClipboardIsOwn())
        offer(text);
}

void TClipboardMonitor::offer(const QString& text)
{
    TLinkOffer links;
    links.Links = CollectedLinksInText(text, CommonText("Clipboard"));
    if (links.Links.isEmpty() || !FForm.Collection())
        return;
    links.Caption = CommonText("Clipboard");
    links.ShowStopMonitor = true;
    links.StopMonitor = Options().ClipboardMonitorStopped;
    FOffering = true;
    // A locked collection takes nothing: the gate refuses without a window.
    const bool ran = FForm.Commands->RunOnRecords([this, &links] { OfferLinks(FForm, links); });
    FOffering = false;
    if (ran)
        Options().ClipboardMonitorStopped = links.StopMonitor;
    if (!Watching())
        FForm.tmClipboard->stop();
    else if (FPending)
        QTimer::singleShot(0, this, &TClipboardMonitor::tmClipboardTimer);
}

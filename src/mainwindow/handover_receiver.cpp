#include "mainwindow/handover_receiver.h"

#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/frm_main.h"
#include "settings/my_strings.h"
#include "settings/options.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace {

// How often a waiting page looks whether the dialog in its way has closed.
constexpr int kDialogWatchMs = 250;

} // namespace

THandOverReceiver::THandOverReceiver(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
    , FDialogWatch(new QTimer(this))
{
    FDialogWatch->setInterval(kDialogWatchMs);
    connect(FDialogWatch, &QTimer::timeout, this, &THandOverReceiver::retryOnceFree);
}

bool THandOverReceiver::DialogOpen()
{
    return OpenCommandDialogs() > 0 || QApplication::activeModalWidget();
}

void THandOverReceiver::PageHandedOver(const QString& activationToken)
{
    const QString handOver = Options().HandOverFile;
    if (handOver.isEmpty() || !QFileInfo::exists(handOver))
        return;
    FForm.ShowInterface(activationToken);
    if (FForm.Commands->RecordsLocked()) {
        // The page stays in its file; the gate's next opening adds it.
        FWaitingForGate = true;
        FForm.ShowNotice(StateText("Information"), StringsText("The page is added once the password is entered"), 5);
        return;
    }
    if (DialogOpen()) {
        FDialogWatch->start();
        return;
    }
    (*FForm.Commands)["cmdItemAdd"]->trigger();
}

void THandOverReceiver::GateOpened()
{
    if (!FWaitingForGate)
        return;
    FWaitingForGate = false;
    // After the tree is built, so the add command finds its category.
    QTimer::singleShot(0, this, [this] { PageHandedOver(); });
}

void THandOverReceiver::retryOnceFree()
{
    if (DialogOpen())
        return;
    FDialogWatch->stop();
    PageHandedOver();
}

#pragma once

#include <QObject>

class QTimer;
class TfrmMain;

// A page handed over from outside (message 7538, "-add") always ends in the add dialog,
// which the user confirms. It waits in its file while the collection is locked, and while
// a dialog is open (another page's add dialog too, whose fields it must not take over);
// it comes as soon as that is over.
class THandOverReceiver : public QObject {
    Q_OBJECT
public:
    explicit THandOverReceiver(TfrmMain& form);

    // Message 7538: nothing without a hand-over file. With one, the main window comes to
    // the front first (with the desktop's activation token when the launcher had one), even
    // when it was shown already but covered by other windows.
    void PageHandedOver(const QString& activationToken = QString());
    // The collection's password was entered: a page that waited for it comes now.
    void GateOpened();

private:
    static bool DialogOpen();
    void retryOnceFree();

    TfrmMain& FForm;
    bool FWaitingForGate = false;
    QTimer* FDialogWatch = nullptr;
};

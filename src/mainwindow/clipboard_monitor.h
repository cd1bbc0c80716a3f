#pragma once

#include <QObject>
#include <QString>

class TfrmMain;

// Watches the clipboard's text: when it changes and holds web addresses, they are offered
// in the link collection window and the ticked ones added to the selected category. The
// desktop's change signal drives it; where there is none, the window's timer tmClipboard
// looks once a second. Some desktops (Wayland) tell only the focused program, so the text is
// looked at again whenever the program gains focus. While any modal window is up the look
// waits until it has closed, so one collection window is open at a time. What the program
// put on the clipboard itself is never offered. It watches while the setting WatchClipboard
// is on and it was not stopped for this run from its window.
class TClipboardMonitor : public QObject {
    Q_OBJECT
public:
    explicit TClipboardMonitor(TfrmMain& form);

    static bool Watching();
    // The setting was switched on again: watching starts from the clipboard as it is now.
    void Resume();

    // One look at the clipboard.
    void tmClipboardTimer();
    // The text seen last (also the "Get URLs" command's clipboard source).
    const QString& LastText() const { return FLastText; }
    // A look is waiting for a modal window to close.
    bool Pending() const { return FPending; }

    // Whether the platform signals clipboard changes made by other programs.
    static bool PlatformSignalsChanges();

private:
    void onTick();
    bool busy() const;
    void offer(const QString& text);

    TfrmMain& FForm;
    QString FLastText;
    bool FPending = false;
    bool FOffering = false;
    bool FSignalled = false;
};

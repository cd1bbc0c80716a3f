#pragma once

#include <QObject>
#include <QString>

#include <functional>

class TfrmMain;

// Opening bookmarks: the one routine that opens a bookmark and records the visit, and the
// commands built on it (cmdOpen, mnuItemOpen, mnuItemOpenall, cmdOpenCM) plus the address
// column's click, which shows the address in the internal browser.
class TOpenBookmarkCommands : public QObject {
    Q_OBJECT
public:
    explicit TOpenBookmarkCommands(TfrmMain& form);

    // Opens the bookmark with that ID in the browser its record names: 0 (or no number)
    // the browser the welcome page names, 1 a new window of it, 2 the internal browser
    // panel, anything else nothing. Records the visit and sets Changed once the page is
    // opened. A prohibited bookmark, the internal browser in compact mode, an address the
    // open filter refuses and a browser that fails to start get a notice and no visit.
    // With AutoMiniOnOpen on, the main window goes to the tray: first, unless a browser is
    // to be started, then once it took the address.
    void OpenBookmark(int id);
    // Opens every selected row, in list order.
    void cmdOpenClick();
    // Selects every row, then opens them all.
    void mnuItemOpenallClick();
    // The address column was clicked: the internal browser shows the address; the visit is
    // recorded (without setting Changed, as the browser panel records its visits).
    void ShowInInternalBrowser(int id, const QString& url);
    // "Open Internal": the selected bookmark in the internal browser.
    void mnuOpenInternalClick();

    // Where the internal browser's addresses go (tests); unset, the browser panel.
    std::function<void(const QString& address)> showInside;

private:
    void HideToTray();
    // Shows the address in the panel unless the open filter refuses it (then a notice).
    bool NavigateInternal(const QString& url);
    void browserLaunchEnded(int id, const QString& address, const QString& failure);
    void countVisit(int id, bool changed);

    TfrmMain& FForm;
};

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
    // the desktop's default browser, 1 a new browser window, 2 the internal browser panel,
    // anything else nothing. Records the visit and sets Changed; a prohibited bookmark,
    // or the internal browser in compact mode, gets a notice instead. With AutoMiniOnOpen on,
    // the main window goes to the tray first, whatever follows.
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
    void NavigateInternal(const QString& url);

    TfrmMain& FForm;
};

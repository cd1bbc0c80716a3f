#pragma once

#include "web/collected_links.h"

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;

// The link collection window: a check list of addresses gathered from browsers or the
// clipboard; the caller adds the ticked ones (Add accepts, Close rejects).
class TfrmGetURLs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGetURLs(QWidget* parent = nullptr);

    // Replaces the list by these entries, all unticked. The status line counts them and
    // adds `note` (sources that could not be read, say).
    void SetLinks(const QList<TCollectedLink>& links, const QString& note = QString());
    const QList<TCollectedLink>& Links() const { return FLinks; }
    // The addresses of the ticked entries, in list order.
    QStringList CheckedUrls() const;
    // The ticked entries themselves, in list order.
    QList<TCollectedLink> CheckedLinks() const;
    void SetModernMenus(bool on);

    // Opens one address as the main window opens bookmark addresses.
    std::function<void(const QString& address)> openAddress;
    // Closes the window an entry came from (only entries of the internal panel have one).
    std::function<void(const TCollectedLink& link)> closeWindow;

    void mnuOpenURLClick();
    void mnuSelectAllClick() { checkAll(true); }
    void mnuUnselectAllClick() { checkAll(false); }
    void mnuCopyURLClick();
    void mnuCloseWindowClick();

    QListWidget* lbcItem = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClose = nullptr;
    QCheckBox* cStopClipboardMonitor = nullptr;
    QStatusBar* sb = nullptr;
    QLabel* sbPanel = nullptr;
    QMenu* pmList = nullptr;
    QAction* mnuOpenURL = nullptr;
    QAction* mnuCopyURL = nullptr;
    QAction* mnuSelectAll = nullptr;
    QAction* mnuUnselectAll = nullptr;
    QAction* mnuCloseWindow = nullptr;

private:
    void buildMenu();
    void checkAll(bool checked);
    QList<int> highlightedRows() const;
    void updateCloseWindow();

    QList<TCollectedLink> FLinks;
};

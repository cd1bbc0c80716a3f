#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTableWidget;

// The typed addresses of the internal browser panel, one per line. "Add" in the popup
// closes the window accepted: the caller adds the selected lines as bookmarks.
class TfrmIEInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIEInfo(QWidget* parent = nullptr);

    void SetAddresses(const QStringList& addresses);
    void SetShowGrids(bool show);
    // The selected lines, in list order.
    QStringList SelectedAddresses() const;

    // Opens one address as the main window opens bookmark addresses.
    std::function<void(const QString& address)> openAddress;

    void mnuOpenClick();

    QTableWidget* lvcItem = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdHelp = nullptr;
    QStatusBar* sb = nullptr;
    QLabel* sbPanel = nullptr;
    QMenu* pmItem = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuSelectall = nullptr;
};

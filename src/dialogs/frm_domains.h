#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;
class QTableWidget;
class TMyBookmark;

// The domain view: the host names of all bookmark addresses, each once.
class TfrmDomains : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDomains(QWidget* parent = nullptr);

    void Fill(const TMyBookmark& bookmarks);
    void SetShowGrids(bool show);

    QTableWidget* lvcItem = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QStatusBar* sb = nullptr;
    QLabel* sbPanel = nullptr; // the status bar's one panel
};

#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTableWidget;
class TMyBookmark;
class TRadioGroup;

// The alphabet view: every bookmark whose title begins with the chosen letter, across all
// categories; the chosen lines open as the main window opens bookmarks.
class TfrmABC : public QDialog {
    Q_OBJECT
public:
    explicit TfrmABC(const TMyBookmark& bookmarks, QWidget* parent = nullptr);

    // Opens one bookmark by its ID (the main window's OpenBookmark); may throw.
    std::function<void(int id)> openBookmark;
    void SetShowGrids(bool show);

    // Lists the titles of the chosen letter (cLetter's item), the letter in the caption.
    void LetterStep();
    // Opens the selected lines in list order; a failure ends the run without a word.
    void mnuOpenClick();
    // The IDs of the lines, in list order.
    QList<int> LineIDs() const;

    QTableWidget* lvcItem = nullptr;
    TRadioGroup* cLetter = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QStatusBar* sb = nullptr;
    QLabel* sbPanel = nullptr; // the status bar's one panel
    QMenu* pmItem = nullptr;
    QAction* mnuOpen = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const TMyBookmark& FBookmarks;
};

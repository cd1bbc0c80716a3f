#pragma once

#include "settings/color_names.h"
#include "store/marks.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTableWidgetItem;
class TMyBookmark;

// The marked-bookmark window: every marked record of the collection, one line each, where
// the marks can be changed, titles edited and bookmarks opened. Changes go straight to the
// records (the window is modal) and set the collection's Changed flag.
class TfrmItemMarked : public QDialog {
    Q_OBJECT
public:
    // Line values kept beside the caption.
    enum Role { IdRole = Qt::UserRole + 1, UrlRole, RatingRole, StyleRole, ColorRole };

    explicit TfrmItemMarked(TMyBookmark& collection, QWidget* parent = nullptr);

    // Lists the marked records in collection order and writes the total.
    void Fill();
    void SetShowGrids(bool show);

    // Opens a bookmark as the main window does; an exception ends an Open run.
    std::function<void(int id)> openBookmark;
    // Asks for a colour starting at `initial`; clNone when cancelled.
    std::function<TColor(TColor initial)> pickColor;

    // The commands of the popup menu, also reachable by their shortcuts.
    void OpenSelected();
    void EditCurrent();
    void ToggleSelected(TMarkFlag flag);
    void ColorSelected();
    void ClearSelected();

    QTableWidget* lvcItem = nullptr;
    QStatusBar* sb = nullptr;
    QLabel* sbPanel0 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* pmItem = nullptr;
    QAction* mnuItemOpen = nullptr;
    QAction* mnuItemEdit = nullptr;
    QAction* mnuItemBold = nullptr;
    QAction* mnuItemUnderline = nullptr;
    QAction* mnuItemItalic = nullptr;
    QAction* mnuItemMarkColor = nullptr;
    QAction* mnuItemClearAllMarks = nullptr;
    QAction* mnuItemSelectAll = nullptr;

private:
    void buildActions();
    QList<QTableWidgetItem*> selectedLines() const;
    // Writes the record's marks into the line and paints it.
    void showMarks(QTableWidgetItem* line, const QString& style, const QString& colorText);
    void onLineChanged(QTableWidgetItem* line);
    void onContextMenu(const QPoint& pos);

    TMyBookmark& FCollection;
    bool FUpdating = false;
};

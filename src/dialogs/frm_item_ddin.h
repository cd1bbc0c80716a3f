#pragma once

#include "web/dropped_links.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTreeWidget;

// The addresses of a drop, each with a tick box: column 1 the address, column 2 where it
// came from. OK adds the ticked ones.
class TfrmItemDDin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmItemDDin(QWidget* parent = nullptr);

    // One ticked line per link; the status panel counts them.
    void Fill(const QList<TDroppedLink>& links);
    int LineCount() const;
    // The addresses of the ticked lines, in list order.
    QStringList TickedUrls() const;

    void mnuSelectallClick();
    void mnuUnselectallClick();
    void mnuInverseselectionClick();

    QTreeWidget* lvcItem = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QStatusBar* sb = nullptr;
    QLabel* sbPanel = nullptr;
    QMenu* pmItem = nullptr;
    QAction* mnuSelectall = nullptr;
    QAction* mnuUnselectall = nullptr;
    QAction* mnuInverseselection = nullptr;

private:
    QAction* addMenuCommand(const QString& name, const QString& text, const QKeySequence& key,
                            void (TfrmItemDDin::*handler)());
};

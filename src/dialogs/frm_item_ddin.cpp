/*
 * Builds the window that lists dropped links and lets the user untick the ones not wanted. The
 * constructor makes the empty list, its buttons and its menu; Fill then loads the links, and
 * TickedUrls reads the answer back. The check state in column 0 of each tree item is the only
 * record of the choice, shared by Fill, the three menu commands and TickedUrls. Highlighting a row
 * has no effect on the result. Nothing is added to a collection here; that is left to whoever
 * reads TickedUrls.
 */
#include "dialogs/frm_item_ddin.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/panel_status_bar.h"
#include "settings/my_strings.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmItemDDin::TfrmItemDDin(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmItemDDin"));
    lvcItem = new QTreeWidget(this);
    lvcItem->setObjectName(QStringLiteral("lvcItem"));
    lvcItem->setColumnCount(2);
    lvcItem->setHeaderHidden(true);
    lvcItem->setRootIsDecorated(false);
    // Lets the view measure one row and reuse its height, which keeps a long list quick; it holds
    // only while all rows are equally high.
    lvcItem->setUniformRowHeights(true);
    lvcItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvcItem->header()->setStretchLastSection(true);
    lvcItem->setContextMenuPolicy(Qt::CustomContextMenu);

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("cmdOk"));
    cmdOk = buttons.Ok;
    cmdOk->setText(QStringLiteral("OK"));
    cmdCancel = buttons.Cancel;
    cmdCancel->setText(ActionText("Cancel"));
    // Qt makes push buttons in a dialog auto-default, so a focused Cancel would otherwise become
    // the button that Enter presses.
    cmdCancel->setAutoDefault(false);
    sb = MakePanelStatusBar(this, QStringLiteral("sbPanel"), sbPanel);

    // Must exist before the addMenuCommand calls below, which add their actions to it.
    pmItem = new QMenu(this);
    pmItem->setObjectName(QStringLiteral("pmItem"));
    mnuSelectall = addMenuCommand(QStringLiteral("mnuSelectall"), ActionText("Selectall"),
                                  QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), &TfrmItemDDin::mnuSelectallClick);
    mnuUnselectall = addMenuCommand(QStringLiteral("mnuUnselectall"), ActionText("Unselectall"),
                                    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X), &TfrmItemDDin::mnuUnselectallClick);
    mnuInverseselection = addMenuCommand(QStringLiteral("mnuInverseselection"), ActionText("Invert selection"),
                                         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I),
                                         &TfrmItemDDin::mnuInverseselectionClick);
    // For a scrolling view the signal gives the position relative to the viewport, so the viewport
    // does the mapping; mapping from lvcItem itself could shift the menu by the frame.
    connect(lvcItem, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmItem->popup(lvcItem->viewport()->mapToGlobal(pos)); });

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdOk);
    row->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvcItem, 1);
    layout->addLayout(row);
    layout->addWidget(sb);
    resize(640, 400);
}

QAction* TfrmItemDDin::addMenuCommand(const QString& name, const QString& text, const QKeySequence& key,
                                      void (TfrmItemDDin::*handler)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    // The keys work anywhere in the window, not only while the menu is open.
    action->setShortcutContext(Qt::WindowShortcut);
    // A shortcut is only live through a widget that holds its action. The popup is normally
    // hidden, so the dialog holds the action too.
    addAction(action);
    pmItem->addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// Replaces whatever was listed before. An empty list is fine: it leaves no lines and the panel
// shows "Total : 0".
void TfrmItemDDin::Fill(const QList<TDroppedLink>& links)
{
    lvcItem->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(links.size());
    for (const TDroppedLink& link : links) {
        auto* item = new QTreeWidgetItem({link.Url, link.Source});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A tick box is drawn only once a check state is set, so this makes the box appear as well
        // as ticking it. Column 1 gets none.
        item->setCheckState(0, Qt::Checked);
        item->setToolTip(0, link.Url);
        item->setToolTip(1, link.Source);
        items.append(item);
    }
    // Hands the items to the tree, which owns them from here on and deletes them in clear().
    // Adding them in one call saves the view an update per line.
    lvcItem->addTopLevelItems(items);
    lvcItem->resizeColumnToContents(0);
    // A very long address must not push the source out of sight.
    lvcItem->setColumnWidth(0, qMin(lvcItem->columnWidth(0), 420));
    // Counts the lines, not the ticks, so the menu commands have no need to update it.
    sbPanel->setText(QStringLiteral("Total : %1").arg(links.size()));
}

int TfrmItemDDin::LineCount() const
{
    return lvcItem->topLevelItemCount();
}

// Reads the addresses back from the text of column 0, so that column must hold the plain address.
// Duplicates are kept, and with nothing ticked the result is empty.
QStringList TfrmItemDDin::TickedUrls() const
{
    QStringList urls;
    for (int i = 0; i < lvcItem->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvcItem->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            urls.append(item->text(0));
    }
    return urls;
}

// Sets the tick on each line, whether highlighted or not; the highlighting stays as it is.
void TfrmItemDDin::mnuSelectallClick()
{
    for (int i = 0; i < lvcItem->topLevelItemCount(); ++i)
        lvcItem->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void TfrmItemDDin::mnuUnselectallClick()
{
    for (int i = 0; i < lvcItem->topLevelItemCount(); ++i)
        lvcItem->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

// Flips each line on its own: ticked, unticked, ticked becomes unticked, ticked, unticked. Running
// it twice restores the start.
void TfrmItemDDin::mnuInverseselectionClick()
{
    for (int i = 0; i < lvcItem->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvcItem->topLevelItem(i);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

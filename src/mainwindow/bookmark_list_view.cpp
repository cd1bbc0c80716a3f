/*
 * Draws the flat bookmark list and turns raw mouse and key input into two signals for its owner: a
 * menu request with a screen position, and Enter on the current row. Each handler either reports
 * the input or leaves it to QTreeView, and some do both. The grid flag is the one piece of state
 * kept here, and the row painter reads it on every row.
 */
#include "mainwindow/bookmark_list_view.h"

#include "mainwindow/bookmark_list_model.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TBookmarkListView::TBookmarkListView(QWidget* parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::DragOnly);
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent could
    // not switch the cursor on plain hovering.
    setMouseTracking(true);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
}

void TBookmarkListView::setShowGrids(bool show)
{
    m_grids = show;
    viewport()->update();
}

void TBookmarkListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    // The row is painted first so that the grid lines lie on top of the cell and selection
    // backgrounds.
    QTreeView::drawRow(painter, option, index);
    if (!m_grids)
        return;
    painter->save();
    painter->setPen(palette().color(QPalette::Mid));
    const QRect r = option.rect;
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    for (int i = 0; i < header()->count(); ++i) {
        const int logical = header()->logicalIndex(i);
        if (header()->isSectionHidden(logical))
            continue;
        // The line takes the section's last pixel: a section at x 18 that is 276 wide gets it at
        // 18 + 276 - 1 = 293.
        const int x = columnViewportPosition(logical) + header()->sectionSize(logical) - 1;
        painter->drawLine(x, r.top(), x, r.bottom());
    }
    painter->restore();
}

void TBookmarkListView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.column() == TBookmarkListModel::URL)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    QTreeView::mouseMoveEvent(event);
}

void TBookmarkListView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class finishes its own release handling before a slot can open a menu.
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonReleased(event->globalPosition().toPoint());
}

void TBookmarkListView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu opens on the button release (rightButtonReleased); a menu key press has no
    // release, so it is reported here.
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit rightButtonReleased(event->globalPos());
    event->accept();
}

void TBookmarkListView::keyPressEvent(QKeyEvent* event)
{
    // The view's own "activated" also fires on a double click, which opens already.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric pad carries KeypadModifier, so that flag is masked out. Enter with
    // Ctrl, Shift or Alt, or while a title is being edited, goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentIndex().isValid() && state() != EditingState) {
        emit enterPressed();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

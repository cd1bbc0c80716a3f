/*
 * Turns mouse, keyboard and drag input on the tree into model calls and signals. A drag is checked
 * three times: entering looks only at the data format, each move asks acceptsDrop about the row
 * under the pointer, and the drop asks again before anything changes. The model decides what is
 * refused and makes the change; the view reports a drop only when the model reports success.
 * Without a model from setCategoryModel, every drop is refused.
 */
#include "mainwindow/category_tree_view.h"

#include "mainwindow/category_tree_model.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

TCategoryTreeView::TCategoryTreeView(QWidget* parent) : QTreeView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setExpandsOnDoubleClick(true);
    setUniformRowHeights(true);
    header()->hide();
}

void TCategoryTreeView::setCategoryModel(TCategoryTreeModel* model)
{
    m_model = model;
    setModel(model);
}

bool TCategoryTreeView::acceptsDrop(const QMimeData* data, const QPoint& pos) const
{
    if (!m_model)
        return false;
    const QModelIndex target = indexAt(pos);
    if (!target.isValid())
        return false;
    const QList<int> categories = TCategoryTreeModel::idsFromMime(data, TCategoryTreeModel::CategoryMime);
    // Category data is looked at first, and only its first ID counts.
    if (!categories.isEmpty())
        return m_model->canDropCategory(m_model->indexOfID(categories.first()), target);
    const QList<int> bookmarks = TCategoryTreeModel::idsFromMime(data, TCategoryTreeModel::BookmarkMime);
    // Without a setListedCategory callback the model gets -1 as the listed category.
    if (!bookmarks.isEmpty())
        return m_model->canDropBookmarks(target, m_listed ? m_listed() : -1);
    return false;
}

void TCategoryTreeView::keyPressEvent(QKeyEvent* event)
{
    QTreeView::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // After the tree has moved its selection, so the list follows the new category.
        emit arrowKeyMoved();
        break;
    default:
        break;
    }
}

void TCategoryTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    // The clicked row becomes current before the signal, so a menu built on the current index acts
    // on it; a click on empty space leaves the current row alone.
    if (index.isValid())
        setCurrentIndex(index);
    emit contextMenuAt(event->globalPos());
    event->accept();
}

void TCategoryTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // The row is not tested yet: a drag ignored here gets no move events, so a later, suitable row
    // could not accept it.
    if (data && (data->hasFormat(TCategoryTreeModel::CategoryMime)
                 || data->hasFormat(TCategoryTreeModel::BookmarkMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCategoryTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrop(event->mimeData(), event->position().toPoint())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TCategoryTreeView::dropEvent(QDropEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Passing this test also guarantees a model and a valid target for the lines below.
    if (!acceptsDrop(event->mimeData(), pos)) {
        event->ignore();
        return;
    }
    const QModelIndex target = indexAt(pos);
    // Accepted as a copy: the dragging view must not remove rows of its own afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QList<int> categories = TCategoryTreeModel::idsFromMime(event->mimeData(), TCategoryTreeModel::CategoryMime);
    if (!categories.isEmpty()) {
        if (m_model->moveCategory(m_model->indexOfID(categories.first()), target)) {
            // The drop may land on the count column, but branches belong to column 0.
            expand(target.siblingAtColumn(0));
            emit categoryDropped(categories.first());
        }
        return;
    }
    const QList<int> bookmarks = TCategoryTreeModel::idsFromMime(event->mimeData(), TCategoryTreeModel::BookmarkMime);
    // The signal carries the whole dragged list, even when fewer bookmarks were moved.
    if (m_model->moveBookmarks(bookmarks, target) > 0)
        emit bookmarksDropped(bookmarks);
}

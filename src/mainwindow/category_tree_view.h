#pragma once

#include <QTreeView>

#include <functional>

class TCategoryTreeModel;

// The category tree control: accepts drops of a category onto another category and of
// bookmarks onto a category (with the refusals of the model), reports arrow-key moves and
// right clicks.
class TCategoryTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TCategoryTreeView(QWidget* parent = nullptr);

    void setCategoryModel(TCategoryTreeModel* model);
    // The category whose bookmarks the list shows (bookmarks may not be dropped back on it).
    void setListedCategory(std::function<int()> listed) { m_listed = std::move(listed); }

    // Whether the drag data may be dropped at the point (viewport coordinates).
    bool acceptsDrop(const QMimeData* data, const QPoint& pos) const;

signals:
    void arrowKeyMoved();
    void contextMenuAt(const QPoint& globalPos);
    void categoryDropped(int id);
    void bookmarksDropped(const QList<int>& ids);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TCategoryTreeModel* m_model = nullptr;
    std::function<int()> m_listed;
};

#pragma once

#include <QTreeView>

// The bookmark list control: a flat multi-column list with optional grid lines, the hand
// cursor over the address column, and the right-button release and Enter reported to its
// panel.
class TBookmarkListView : public QTreeView {
    Q_OBJECT
public:
    explicit TBookmarkListView(QWidget* parent = nullptr);

    void setShowGrids(bool show);
    bool showGrids() const { return m_grids; }

signals:
    void rightButtonReleased(const QPoint& globalPos);
    // Enter on a current row: it opens, as a double click does.
    void enterPressed();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_grids = true;
};

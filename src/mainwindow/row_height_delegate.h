#pragma once

#include <QStyledItemDelegate>

// Gives every row of a view the same height: twice the list font's point size, at least
// 16 pixels.
class TRowHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int RowHeightFor(int pointSize) { return std::max(16, 2 * pointSize); }
    void setRowHeight(int height) { m_height = height; }
    int rowHeight() const { return m_height; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_height);
        return size;
    }

private:
    int m_height = 16;
};

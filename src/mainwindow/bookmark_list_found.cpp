// The bookmark list showing a quick search's result: rows from anywhere in the collection,
// with their category, and icons looked up only for the rows that are shown.
#include "mainwindow/bookmark_list_model.h"

#include "mainwindow/icon_images.h"
#include "mainwindow/row_icon.h"
#include "store/my_bookmark.h"

#include <QTimer>

void TBookmarkListModel::FillFound(const QList<qint32>& ids, const QString& icoFolder)
{
    beginResetModel();
    m_rowsByIDValid = false;
    m_focusRow = m_focusColumn = -1;
    m_found = true;
    m_icoFolder = icoFolder;
    m_foundIcons.clear();
    // Only the generic icon and the rating and status images: the rows' own come later.
    m_images = {GenericBookmarkIcon()};
    m_ratingBase = 1;
    m_images.append(RatingImages());
    // The rows already there are reused, holding only their new ID until first asked for:
    // a list of 100,000 rows is not freed and made again at every keystroke.
    m_rows.resize(size_t(ids.size()));
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].ID = ids[qsizetype(i)];
    m_unfilled.assign(m_rows.size(), true);
    endResetModel();
}

void TBookmarkListModel::clearFound()
{
    m_found = false;
    m_foundIcons.clear();
    m_unfilled.clear();
}

void TBookmarkListModel::fillFoundRow(int row) const
{
    if (row < 0 || size_t(row) >= m_unfilled.size() || !m_unfilled[size_t(row)])
        return;
    m_unfilled[size_t(row)] = false;
    // By ID: the collection may have changed since the search.
    const TMyBookmark* c = m_collection ? m_collection() : nullptr;
    auto& node = const_cast<TNodeData&>(m_rows[size_t(row)]);
    const int position = c ? c->IndexOfID(node.ID) : -1;
    if (position >= 0) {
        FillNodeData(node, c->Items(position));
    } else {
        // Gone since: nothing of the row this one was before stays.
        const qint32 id = node.ID;
        node = TNodeData();
        node.ID = id;
    }
}

void TBookmarkListModel::fillAllFound() const
{
    for (size_t row = 0; row < m_unfilled.size(); ++row)
        fillFoundRow(int(row));
}

QString TBookmarkListModel::categoryTitleOf(const TNodeData& row) const
{
    const TMyBookmark* c = m_collection ? m_collection() : nullptr;
    const int position = c ? c->IndexOfID(row.ID) : -1;
    if (position < 0)
        return {};
    const int category = c->IndexOfID(c->Items(position).RootID);
    return category >= 0 ? c->Items(category).Title : QString();
}

QIcon TBookmarkListModel::foundIcon(const TNodeData& row) const
{
    if (const auto known = m_foundIcons.constFind(row.ID); known != m_foundIcons.cend())
        return *known;
    const TMyBookmark* c = m_collection ? m_collection() : nullptr;
    const int position = c ? c->IndexOfID(row.ID) : -1;
    if (position < 0)
        return {};
    const TRowIcon icon = RowIconOf(c->Items(position), m_icoFolder);
    if (!icon.Failure.isEmpty()) {
        // Asked while the list paints: the notice waits for the paint to end.
        QTimer::singleShot(0, const_cast<TBookmarkListModel*>(this),
                           [self = const_cast<TBookmarkListModel*>(this), failure = icon.Failure] {
                               emit self->iconFailed(failure);
                           });
    }
    const QIcon shown = icon.Icon.isNull() && icon.Generic ? m_images.value(0) : icon.Icon;
    m_foundIcons.insert(row.ID, shown);
    return shown;
}

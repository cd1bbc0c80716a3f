/*
 * Checks that the tooltips of the category tree and the bookmark list contain titles and addresses
 * unchanged, by building a one-bookmark collection for each sample text and comparing the whole
 * tooltip.
 */
#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/category_tree_model.h"
#include "panel_fixture.h"

namespace {

using HintTextTest = lhtest::PanelFixture;

// Titles and addresses are shown as typed, whatever "%" sequences they hold (an escaped
// address is full of them).
TEST_F(HintTextTest, HintsShowTitlesAndAddressesAsTyped)
{
    // A percent sign followed by a digit, or by L and a digit, is a place marker for QString::arg,
    // so a hint built by chained arg calls would replace parts of these texts.
    for (const QString& text : {QStringLiteral("a%2Fb"), QStringLiteral("50%1 off %3"), QStringLiteral("%L1 %%2 %99")}) {
        SCOPED_TRACE(text.toStdString());
        // A new collection each round lets IDs 3 and 5 be used again.
        collection = std::make_unique<TMyBookmark>();
        addCategory(3, -1, text);
        TMyBookmarkItem& bookmark = addBookmark(5, 3, text, QStringLiteral("http://x.example/") + text);
        bookmark.Rating = 2;
        bookmark.Visits = 4;
        bookmark.SiteStatus = 200;
        categories->FillCategoryTree();
        showCategory(3);

        EXPECT_EQ(categories->model()->indexOfID(3).data(Qt::ToolTipRole).toString(),
                  QStringLiteral("Title : ") + text + QStringLiteral("\nTotal : 1"));
        EXPECT_EQ(bookmarks->model()->index(0, TBookmarkListModel::Column::Title).data(Qt::ToolTipRole).toString(),
                  QStringLiteral("Title : ") + text + QStringLiteral("\nURL : http://x.example/") + text
                      + QStringLiteral("\nRating : 2, Visits : 4\nStatus : OK (200)"));
    }
}

} // namespace

/*
 * Fills a collection with categories and bookmarks, lets the panel list one category and checks
 * rows, paint data, icons and outgoing signals. Tests add records first and then call
 * showCategory, which builds the rows; later steps read them through the model's roles. Clicks on
 * header and list are imitated by emitting the view's signals, and recorders attached beforehand
 * catch what the panel passes on. The panel keeps sort column and direction apart from the row
 * order, so a rebuild can reset the rows while the header still shows the sort.
 */
#include "mainwindow/bookmark_panel.h"

#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/bookmark_list_view.h"
#include "mainwindow/icon_images.h"
#include "mainwindow/node_data.h"
#include "mainwindow/row_style.h"
#include "system/status_text.h"
#include "panel_fixture.h"
#include "signal_record.h"
#include "support/isolated_home.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTextEdit>
#include <QTreeView>

namespace {

using Col = TBookmarkListModel::Column;

// Panel and collection come from the base fixture; the helpers here only reach into them.
class BookmarkPanelTest : public lhtest::PanelFixture {
protected:
    // Found by object name: if the panel named its view differently, this would return null.
    QTreeView* list() { return bookmarks->findChild<QTreeView*>(QStringLiteral("cItems")); }
    TBookmarkListModel* model() { return bookmarks->model(); }
    QVariant cell(int row, int column, int role = Qt::DisplayRole)
    {
        return model()->index(row, column).data(role);
    }
    // Titles in the rows' present order, which is what the sorting checks compare.
    QStringList titles()
    {
        QStringList out;
        for (int row = 0; row < model()->rowCount(); ++row)
            out.append(cell(row, Col::Title).toString());
        return out;
    }
    // Writes below the test's own home and creates missing folders. The file is closed when the
    // function returns, so the bytes are on disk before a caller uses the path. Empty bytes give a
    // file of length 0.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(lhtest::currentHome().root()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(BookmarkPanelTest, ListsOnlyLiveBookmarksOfTheCategory)
{
    // Of the records below only 5 and 17 belong in the list: 7 has another parent, 11 is deleted,
    // 13 has a RootType of its own and 15 is a category.
    addCategory(3, -1, QStringLiteral("Cat"));
    addBookmark(5, 3, QStringLiteral("first"));
    addBookmark(7, 9, QStringLiteral("elsewhere"));
    addBookmark(11, 3, QStringLiteral("deleted")).Deleted = true;
    addBookmark(13, 3, QStringLiteral("type two")).RootType = 2;
    addCategory(15, 3, QStringLiteral("sub category"));
    addBookmark(17, 3, QStringLiteral("second"));
    QAction edit(QStringLiteral("cmdItemEdit"));
    // The panel switches these actions with the selection: on while a row is selected, off when
    // the list is empty.
    bookmarks->setRowActions({&edit});

    showCategory(3);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(bookmarks->pItemFoot->text(), QStringLiteral("Total : 2  "));
    EXPECT_EQ(bookmarks->SelectedBookmarkID(), 5);  // first row focused and selected
    EXPECT_TRUE(edit.isEnabled());
    // No address was passed, so the one expected here is the fixture's default, built from the ID.
    EXPECT_TRUE(bookmarks->cItemMem->toPlainText().startsWith(QStringLiteral("first\nhttp://example.org/5")));

    // An ID that matches nothing must also clear what the previous category left: total,
    // selection, actions and memo text.
    showCategory(9999);
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_EQ(bookmarks->pItemFoot->text(), QStringLiteral("Total : 0  "));
    EXPECT_EQ(bookmarks->SelectedBookmarkID(), -1);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_TRUE(bookmarks->cItemMem->toPlainText().isEmpty());
}

TEST_F(BookmarkPanelTest, CellTextsHintsAndPainting)
{
    addCategory(3, -1, QStringLiteral("Cat"));
    TMyBookmarkItem& a = addBookmark(5, 3, QStringLiteral("Styled"), QStringLiteral("http://a.example/"));
    a.vsStyle = QStringLiteral("111");
    // Green reads the same in either byte order; the category panel's test of marks shows that the
    // lowest byte is red.
    a.vsColor = 0x00FF00;
    a.Rating = 3;
    a.Visits = 12;
    a.SiteStatus = 404;
    TMyBookmarkItem& b = addBookmark(7, 3, QStringLiteral("Locked"));
    b.CanOpen = false;
    // Shown as "Retrieve" below; the status image test expects the Checking image for the same
    // value.
    b.SiteStatus = 1971;
    showCategory(3);

    EXPECT_EQ(cell(0, Col::Status).toString(), QStringLiteral("Not Found"));
    EXPECT_EQ(cell(1, Col::Status).toString(), QStringLiteral("Retrieve"));
    EXPECT_EQ(cell(0, Col::Visits).toString(), QStringLiteral("12"));
    // The rating is drawn as an image only, so its text stays empty even for a rating of 3.
    EXPECT_EQ(cell(0, Col::Rating).toString(), QString());
    EXPECT_FALSE(cell(0, Col::Rating, Qt::DecorationRole).isNull());
    EXPECT_TRUE(cell(1, Col::Rating, Qt::DecorationRole).isNull());  // rating 0: no image
    EXPECT_EQ(cell(0, Col::Title, Qt::ToolTipRole).toString(),
              QStringLiteral("Title : Styled\nURL : http://a.example/\nRating : 3, Visits : 12\n"
                             "Status : Not Found (404)"));

    // Marks on every column but the address, which is always blue and only underlined.
    EXPECT_EQ(cell(0, Col::Title, Qt::ForegroundRole).value<QColor>(), QColor(0, 0xFF, 0));
    const QFont title = cell(0, Col::Title, Qt::FontRole).value<QFont>();
    EXPECT_TRUE(title.bold() && title.underline() && title.italic());
    EXPECT_EQ(cell(0, Col::URL, Qt::ForegroundRole).value<QColor>(), kLinkBlue);
    const QFont url = cell(0, Col::URL, Qt::FontRole).value<QFont>();
    EXPECT_TRUE(url.underline());
    EXPECT_FALSE(url.bold() || url.italic());

    // Rows that may not open are light red, except the focused cell.
    list()->setCurrentIndex(model()->index(1, Col::Visits));
    // The exception holds for the single focused cell, not for its row: in row 1 the Visits cell
    // loses the colour while the title keeps it.
    EXPECT_EQ(cell(1, Col::Title, Qt::BackgroundRole).value<QColor>(), kNoOpenBackground);
    EXPECT_TRUE(cell(1, Col::Visits, Qt::BackgroundRole).isNull());
    EXPECT_TRUE(cell(0, Col::Title, Qt::BackgroundRole).isNull());
    // The marker follows the focused row.
    EXPECT_FALSE(cell(1, Col::Marker, Qt::DecorationRole).isNull());
    EXPECT_TRUE(cell(0, Col::Marker, Qt::DecorationRole).isNull());
}

TEST_F(BookmarkPanelTest, StatusImagesComeFromTheAppendedRatingImages)
{
    addCategory(3, -1, QStringLiteral("Cat"));
    // One status for each image expected below, in the same order.
    const int statuses[] = {1971, 200, 404, -1, StatusRefused};
    // Raised before each use, so the bookmarks get the IDs 7, 9, 11, 13 and 15.
    int id = 5;
    for (int status : statuses)
        addBookmark(id += 2, 3, QString::number(status)).SiteStatus = status;
    showCategory(3);
    const QList<QIcon>& images = model()->rowImages();
    // The generic icon takes index 0, so image n of the rating list sits at 1 + n; the loop below
    // relies on that offset.
    ASSERT_EQ(images.size(), 1 + 10);  // generic icon + rating list, no own icons
    const TStatusImage expected[] = {TStatusImage::Checking, TStatusImage::Ok, TStatusImage::OtherAnswer,
                                     TStatusImage::NoAnswer, TStatusImage::Failed};
    for (int row = 0; row < 5; ++row) {
        const QIcon shown = cell(row, Col::Status, Qt::DecorationRole).value<QIcon>();
        // QIcon has no equality operator. Copies of one icon share their cache key, so equal keys
        // mean the very same image.
        EXPECT_EQ(shown.cacheKey(), images.at(1 + int(expected[row])).cacheKey()) << row;
    }
    // A failed check says what failed, in the cell and in the row's tool tip.
    EXPECT_EQ(cell(4, Col::Status, Qt::DisplayRole).toString(), QStringLiteral("Connection refused"));
    EXPECT_TRUE(cell(4, Col::Status, Qt::ToolTipRole).toString().contains(QStringLiteral("Status : Connection refused")));
}

TEST_F(BookmarkPanelTest, HeaderAndMenuSorting)
{
    addCategory(3, -1, QStringLiteral("Cat"));
    // Collection order is beta, Alpha, alpha with 1, 3 and 2 visits. Two titles differ only in
    // case, to show how equal keys are treated.
    addBookmark(5, 3, QStringLiteral("beta")).Visits = 1;
    addBookmark(7, 3, QStringLiteral("Alpha")).Visits = 3;
    addBookmark(9, 3, QStringLiteral("alpha")).Visits = 2;
    showCategory(3);
    QHeaderView* header = list()->header();

    emit header->sectionClicked(Col::Title);
    // Case is ignored, so Alpha and alpha are equal and stay in the order they had before.
    EXPECT_EQ(titles(), (QStringList{"Alpha", "alpha", "beta"}));
    EXPECT_EQ(model()->headerData(Col::Title, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), kSortTint);
    emit header->sectionClicked(Col::Title);  // same column: flips, equal titles keep their order
    // Descending is not the ascending list reversed: that would put alpha before Alpha.
    EXPECT_EQ(titles(), (QStringList{"beta", "Alpha", "alpha"}));
    emit header->sectionClicked(Col::Visits);  // another column: ascending
    EXPECT_EQ(titles(), (QStringList{"beta", "alpha", "Alpha"}));
    EXPECT_TRUE(model()->headerData(Col::Title, Qt::Horizontal, Qt::BackgroundRole).isNull());
    emit header->sectionClicked(Col::Marker);  // clears the sort, keeps the order
    EXPECT_EQ(bookmarks->sortColumn(), -1);
    EXPECT_EQ(titles(), (QStringList{"beta", "alpha", "Alpha"}));

    // The sorting menu flips whatever direction there was.
    bookmarks->SortFromMenu(Col::Visits);
    // Visits was last sorted ascending and the marker click left that direction alone, so the menu
    // turns it to descending.
    EXPECT_EQ(bookmarks->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(titles(), (QStringList{"Alpha", "alpha", "beta"}));
    bookmarks->SortFromMenu(Col::Title);
    // Title is a new column here, yet the direction is flipped again. A header click on a new
    // column would start at ascending whatever came before.
    EXPECT_EQ(bookmarks->sortOrder(), Qt::AscendingOrder);
    EXPECT_EQ(titles(), (QStringList{"Alpha", "alpha", "beta"}));

    // A rebuild shows collection order; the header keeps its sort column.
    bookmarks->FillBookmarkList();
    // The records themselves were never reordered; the sorts above moved only the rows.
    EXPECT_EQ(titles(), (QStringList{"beta", "Alpha", "alpha"}));
    EXPECT_EQ(bookmarks->sortColumn(), int(Col::Title));

    // The selection follows its row through a sort.
    ASSERT_TRUE(bookmarks->SelectBookmarkByID(7));
    // Title is still the sort column, so this click starts Visits at ascending. Bookmark 7 moves
    // from row 1 to row 2 and must stay selected.
    emit header->sectionClicked(Col::Visits);
    EXPECT_EQ(titles(), (QStringList{"beta", "alpha", "Alpha"}));
    EXPECT_EQ(bookmarks->SelectedBookmarkID(), 7);
}

TEST_F(BookmarkPanelTest, IconsFromIconFolderAndLocalFiles)
{
    // The closing slash is needed, as file names are appended to this string directly.
    const QString folder = QDir(lhtest::currentHome().root()).filePath(QStringLiteral("Icofiles/"));
    Options().icoFolder = folder;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QDir().mkpath(folder);
    ASSERT_TRUE(image.save(folder + QStringLiteral("good.example.ico"), "ICO"));
    writeFile(QStringLiteral("Icofiles/empty.example.ico"), {});
    const QString broken = writeFile(QStringLiteral("Icofiles/broken.example.ico"), "not an icon");
    const QString outside = writeFile(QStringLiteral("precious.doc"), "user data");
    const QString local = writeFile(QStringLiteral("notes.txt"), "hello");

    addCategory(3, -1, QStringLiteral("Cat"));
    addBookmark(5, 3, QStringLiteral("good"), QStringLiteral("http://good.example/page"));
    addBookmark(7, 3, QStringLiteral("empty"), QStringLiteral("http://empty.example/"));
    addBookmark(9, 3, QStringLiteral("broken"), QStringLiteral("https://broken.example/"));
    // Names its icon file itself instead of having one looked up by host, which brings in a file
    // from outside the icon folder.
    addBookmark(11, 3, QStringLiteral("outside"), QStringLiteral("http://o.example/")).IconFile = outside;
    addBookmark(13, 3, QStringLiteral("local"), local);
    addBookmark(15, 3, QStringLiteral("file url"), QStringLiteral("file:///nowhere/x.pdf"));

    // Attached before the list is filled, since notices about bad icon files are raised while the
    // rows are built.
    auto notices = lhtest::Record(bookmarks.get(), &TBookmarkPanel::noticeRequested);
    showCategory(3);
    // Index 0 is the generic icon; a greater index means that an icon was added for the row.
    auto imageIndex = [&](int row) { return bookmarks->NodeData(model()->index(row, 0))->ImageIndex; };
    EXPECT_GT(imageIndex(0), 0);                       // own site icon
    EXPECT_EQ(imageIndex(1), 0);                       // 0-byte icon file: generic icon
    EXPECT_EQ(imageIndex(2), 0);                       // broken: reported and removed
    EXPECT_FALSE(QFile::exists(broken));
    EXPECT_EQ(imageIndex(3), 0);                       // unreadable file outside the folder ...
    EXPECT_TRUE(QFile::exists(outside));               // ... is reported but never deleted
    EXPECT_GT(imageIndex(4), imageIndex(0));           // local file: its type's icon
    EXPECT_GT(imageIndex(5), imageIndex(4));           // file:// address
    // One for the broken file and one for the file outside the folder. The 0-byte file is passed
    // over without a notice.
    EXPECT_EQ(notices->size(), 2u);
    EXPECT_EQ(std::get<0>(notices->at(0)), QStringLiteral("Error"));
    EXPECT_EQ(std::get<2>(notices->at(0)), 4);
    EXPECT_FALSE(cell(0, Col::Title, Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(BookmarkPanelTest, RenameFindAndMouseSignals)
{
    addCategory(3, -1, QStringLiteral("Cat"));
    addBookmark(5, 3, QStringLiteral("one"), QStringLiteral("http://Example.org/A"));
    addBookmark(7, 3, QStringLiteral("two"), QStringLiteral("http://example.org/a"));
    showCategory(3);

    // Both addresses match once case is ignored, and the first row wins.
    EXPECT_EQ(bookmarks->FindBookmarkNodeByURL(QStringLiteral("HTTP://EXAMPLE.ORG/a")).row(), 0);
    // The whole address has to match; being the beginning of one is not enough.
    EXPECT_FALSE(bookmarks->FindBookmarkNodeByURL(QStringLiteral("http://example.org/")).isValid());

    auto renamed = lhtest::Record(bookmarks.get(), &TBookmarkPanel::bookmarkRenamed);
    // Reset so that the flag seen below can only come from the rename.
    collection->Changed = false;
    ASSERT_TRUE(model()->setData(model()->index(1, Col::Title), QStringLiteral(" typed ")));
    EXPECT_EQ(collection->Items(collection->IndexOfID(7)).Title, QStringLiteral(" typed "));
    EXPECT_TRUE(collection->Changed);
    EXPECT_EQ(renamed->size(), 1u);
    // The address cannot be edited in the list, so the model turns this down.
    EXPECT_FALSE(model()->setData(model()->index(1, Col::URL), QStringLiteral("x")));

    auto menu = lhtest::Record(bookmarks.get(), &TBookmarkPanel::contextMenuRequested);
    auto open = lhtest::Record(bookmarks.get(), &TBookmarkPanel::openBookmarkRequested);
    auto url = lhtest::Record(bookmarks.get(), &TBookmarkPanel::urlClicked);
    // This leaves the current row in place, so the check shows that the menu depends on the
    // selection and not on the focus.
    list()->clearSelection();
    emit static_cast<TBookmarkListView*>(list())->rightButtonReleased(QPoint(3, 3));
    EXPECT_EQ(menu->size(), 0u);  // nothing selected: no menu

    list()->selectionModel()->select(model()->index(1, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit static_cast<TBookmarkListView*>(list())->rightButtonReleased(QPoint(3, 3));
    EXPECT_EQ(menu->size(), 1u);
    // A click on the address reports the address and opens nothing through the other signal.
    emit list()->clicked(model()->index(1, Col::URL));
    ASSERT_EQ(url->size(), 1u);
    EXPECT_EQ(std::get<1>(url->at(0)), QStringLiteral("http://example.org/a"));
    EXPECT_EQ(open->size(), 0u);
    // With this option a single click on the title opens as well, so the click and the double
    // click below give one signal each.
    Options().OpenOneClick = true;
    emit list()->clicked(model()->index(1, Col::Title));
    emit list()->doubleClicked(model()->index(1, Col::Title));
    ASSERT_EQ(open->size(), 2u);
    EXPECT_EQ(std::get<0>(open->at(0)), 7);
}

TEST_F(BookmarkPanelTest, FontRowHeightAndDetailsColumns)
{
    addCategory(3, -1, QStringLiteral("Cat"));
    addBookmark(5, 3, QStringLiteral("row"));
    showCategory(3);
    TFontData font;
    font.Name = QStringLiteral("Sans");
    // The expected heights are twice the point size but at least 16: 20 gives 40, 6 would give 12
    // and is raised to 16, and 8 gives exactly 16.
    for (const auto& [points, height] : {std::pair{20, 40}, std::pair{6, 16}, std::pair{8, 16}}) {
        font.Size = points;
        bookmarks->ApplyListFont(font);
        EXPECT_EQ(list()->itemDelegate()->sizeHint(QStyleOptionViewItem(), model()->index(0, 2)).height(), height);
    }
    bookmarks->SetDetailsView(false);
    for (int column : {Col::Marker, Col::URL, Col::Status, Col::Visits, Col::Description, Col::Keywords})
        EXPECT_TRUE(list()->isColumnHidden(column)) << column;
    // Without details only rating and title remain.
    EXPECT_FALSE(list()->isColumnHidden(Col::Rating));
    EXPECT_FALSE(list()->isColumnHidden(Col::Title));
    bookmarks->SetDetailsView(true);
    EXPECT_FALSE(list()->isColumnHidden(Col::URL));
    // Switching the details on does not bring back every column: the description stays hidden.
    EXPECT_TRUE(list()->isColumnHidden(Col::Description));
}

} // namespace

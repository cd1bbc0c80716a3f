/*
 * Drives the category dialog and its variant with a tree. The first tests cover the icon page,
 * where a row in the list becomes the stored icon after a click and not before, and the text
 * commands, which pass the title through the system code page. The tree test fills a small
 * collection and reads the result back through the view's model. The code page and Options() are
 * shared by the whole process, so the tests that change them set them again at the end.
 */
#include "dialogs/frm_root.h"

#include "dialogs/frm_root_ex.h"
#include "mainwindow/category_tree_model.h"
#include "mainwindow/icon_images.h"
#include "platform/code_page.h"
#include "settings/options.h"
#include "store/my_bookmark.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

TEST(FrmRootTest, StartsOnTheFieldsWithTheFirstIconAndItsTexts)
{
    TfrmRoot dialog;
    EXPECT_FALSE(dialog.IconPageShown());
    EXPECT_EQ(dialog.lvcIcons->count(), CategoryImages().size());
    // Each list entry is labelled with its own index, and IconText uses the same numbering.
    EXPECT_EQ(dialog.lvcIcons->item(3)->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.lvcIcons->currentRow(), 0);
    EXPECT_EQ(dialog.IconText(), QStringLiteral("0"));
    EXPECT_EQ(dialog.cmdSave->text(), QStringLiteral("Save"));
    EXPECT_EQ(dialog.lKeywords->text(), QStringLiteral("Keywords"));
    EXPECT_EQ(dialog.cmdIcon->toolTip(), QStringLiteral("Icon"));
    EXPECT_TRUE(dialog.cLayers->isReadOnly());
    EXPECT_EQ(dialog.mnuUppercase->text(), QStringLiteral("UPPER CASE"));
}

TEST(FrmRootTest, PickingAnIcon)
{
    // The steps below pick rows 2 and 5, so the image list must be long enough for both.
    ASSERT_GT(CategoryImages().size(), 6);
    TfrmRoot dialog;
    dialog.cmdIcon->click();
    EXPECT_TRUE(dialog.IconPageShown());

    // Back changes nothing.
    dialog.lvcIcons->setCurrentRow(2);
    dialog.cmdBack->click();
    EXPECT_FALSE(dialog.IconPageShown());
    EXPECT_EQ(dialog.ShownIcon(), 0);

    dialog.cmdIcon->click();
    dialog.lvcIcons->setCurrentRow(5);
    // The handler is called directly in place of a mouse click. It takes the current row, 5, as
    // the icon and returns to the fields.
    dialog.lvcIconsClick();
    EXPECT_FALSE(dialog.IconPageShown());
    EXPECT_EQ(dialog.ShownIcon(), 5);
    EXPECT_EQ(dialog.IconText(), QStringLiteral("5"));

    // A cleared selection keeps the icon on the button instead of storing nothing.
    dialog.lvcIcons->clearSelection();
    EXPECT_EQ(dialog.IconText(), QStringLiteral("5"));

    // Valid icons run from 0 to size minus 1, so size itself is the first number out of range. The
    // call throws, yet it also leaves the dialog on icon 0 instead of on the earlier 5.
    EXPECT_THROW(dialog.SetIcon(int(CategoryImages().size())), EIconNotFound);
    EXPECT_EQ(dialog.lvcIcons->currentRow(), 0);
    EXPECT_EQ(dialog.IconText(), QStringLiteral("0"));
}

TEST(FrmRootTest, CaseCommandsWorkOnTheEightBitTitle)
{
    struct Case {
        const char* codePage;
        QString title;
        QString upper;
        QString lower;
    };
    const Case cases[] = {
        {"UTF-8", QStringLiteral("News \u041D\u043E\u0432\u043E\u0441\u0442\u0438"),
         QStringLiteral("NEWS \u041D\u041E\u0412\u041E\u0421\u0422\u0418"),
         QStringLiteral("news \u043D\u043E\u0432\u043E\u0441\u0442\u0438")},
        // Greek is outside the Cyrillic code page and does not survive.
        {"windows-1251", QStringLiteral("Ab \u0416 \u03A9"), QStringLiteral("AB \u0416 ?"),
         QStringLiteral("ab \u0436 ?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        // The code page has to be in place before the commands run, because they convert the title
        // through it. Under windows-1251 the omega turns into a question mark even though neither
        // command is about that letter.
        ASSERT_TRUE(SetSystemCodePage(c.codePage));
        TfrmRoot dialog;
        dialog.cTitle->setText(c.title);
        dialog.mnuUppercase->trigger();
        EXPECT_EQ(dialog.cTitle->text(), c.upper);
        // The title is set afresh because the first command may have lost characters for good.
        dialog.cTitle->setText(c.title);
        dialog.mnuLowercase->trigger();
        EXPECT_EQ(dialog.cTitle->text(), c.lower);
    }
    SetSystemCodePage({});
}

TEST(FrmRootTest, TextMenuOpensBelowTheTitleButton)
{
    TfrmRoot dialog;
    // The dialog must be on screen for the button to have a real global position to compare with.
    // Only the horizontal position is compared.
    dialog.show();
    dialog.cmdTitle->click();
    EXPECT_TRUE(dialog.pmWORK->isVisible());
    EXPECT_EQ(dialog.pmWORK->pos().x(), dialog.cmdTitle->mapToGlobal(QPoint(0, 0)).x());
    dialog.pmWORK->close();
}

TEST(FrmRootExTest, ShowsTheTreeWithTheCurrentCategoryAndNoMarks)
{
    TMyBookmark collection;
    // Add returns a reference into the collection, and the item is filled in completely before the
    // next Add. A parent of -1 puts the category at the top level.
    const auto add = [&collection](int id, int parent, const char* title, const char* style) {
        TMyBookmarkItem& item = collection.Add();
        item.ID = id;
        item.RootType = 0;
        item.RootID = parent;
        item.Title = QString::fromLatin1(title);
        item.vsStyle = QString::fromLatin1(style);
    };
    add(3, -1, "News", "100");  // bold in the main tree
    add(5, 3, "Local", "000");
    // The remembered category is a child, so selecting it also requires its parent to be open, as
    // the expansion test below confirms.
    Options().RootID = 5;
    Options().RememberCursor = true;

    // The dialog gets a function that returns the collection, not the collection itself. The
    // collection is declared first and so outlives the dialog.
    TfrmRootEx dialog([&collection] { return &collection; });
    dialog.FillCategoryTree();
    EXPECT_EQ(dialog.SelectedCategoryID(), 5);
    EXPECT_TRUE(dialog.cRoots->isExpanded(dialog.cRoots->model()->index(0, 0)));
    const QModelIndex news = dialog.cRoots->model()->index(0, 0);
    EXPECT_EQ(news.data().toString(), QStringLiteral("News"));
    // The bold style of "News" must not reach this tree: the model offers no font for the row at
    // all.
    EXPECT_FALSE(news.data(Qt::FontRole).isValid());
    EXPECT_FALSE(news.flags().testFlag(Qt::ItemIsEditable));

    dialog.SetShowItemCount(false);
    EXPECT_TRUE(dialog.cRoots->isColumnHidden(1));

    Options().RememberCursor = false;
    dialog.FillCategoryTree();
    // RootID is still 5 here, so the -1 shows that the refill ignores it once RememberCursor is
    // off.
    EXPECT_EQ(dialog.SelectedCategoryID(), -1);
    Options().RootID = -1;
}

} // namespace

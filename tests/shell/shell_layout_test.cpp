/*
 * Checks how the main window looks in its different states: normal and compact mode, panels shown
 * and hidden, the status bar, the tray submenu, fonts and the save countdown. All tests but one
 * start the real program, then run commands by name or call the window directly, and compare
 * widgets with the settings behind them. Settings and databases that a start should pick up are
 * written before start(). The rule that shares out the status bar's width is tested as a plain
 * function, without a window.
 */
#include "shell_fixture.h"

#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/main_web_panel.h"
#include "mainwindow/main_window_texts.h"
#include "mainwindow/status_panel.h"
#include "settings/my_strings.h"
#include "settings/ui/apply_options.h"
#include "store/database_key.h"
#include "store/my_bookmark.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>

using lhtest::ShellTest;

namespace {

// Type 0 makes a top-level category with the parent -1; any other type is placed under category 3,
// so a test that wants its bookmark listed under a category adds that one as well.
TMyBookmarkItem& addRecord(TMyBookmark& bookmarks, int id, int type, const QString& title,
                           const QString& style = QStringLiteral("000"), int color = 0)
{
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = id;
    item.RootType = type;
    item.RootID = type == 0 ? -1 : 3;
    item.Title = title;
    item.vsStyle = style;
    item.vsColor = color;
    return item;
}

} // namespace

TEST_F(ShellTest, CompactModeAndBackRestoresTheNormalWindow)
{
    writeFile(QStringLiteral("linkhoard.ini"),
              "[position and size]\r\nNormal Left=120\r\nNormal Top=90\r\nNormal Width=700\r\nNormal Height=500\r\n");
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->pos(), QPoint(120, 90));

    command("mnuPrgCompact")->trigger();
    EXPECT_EQ(Options().ProgMode, 1);
    EXPECT_FALSE(form->MainMenu->isVisible());
    EXPECT_FALSE(form->pnRoot->isVisible());
    EXPECT_FALSE(form->pnWeb->isVisible());
    EXPECT_TRUE(form->pRootAdv->isVisible());
    EXPECT_FALSE(form->pnItem->tbItem->isVisible());
    EXPECT_TRUE(form->pnItem->cItems->isColumnHidden(3)) << "compact lists titles only";
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(command("mnuPrgCompact")->isChecked());
    EXPECT_EQ(form->width(), 150);

    command("cmdNormal")->trigger();
    EXPECT_EQ(Options().ProgMode, 0);
    // Qt hides a window when its flags change, and the minimize button is such a flag, so this
    // shows that the switch brought the window back.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->MainMenu->isVisible());
    EXPECT_TRUE(form->pnRoot->isVisible());
    EXPECT_FALSE(form->pRootAdv->isVisible());
    EXPECT_FALSE(form->pnItem->cItems->isColumnHidden(3));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The compact window was 150 wide, so this size can only come from the remembered normal
    // values. geometry() leaves the window frame out, while pos() includes it.
    EXPECT_EQ(form->geometry().size(), QSize(700, 500));
    EXPECT_EQ(form->pos(), QPoint(120, 90));
}

TEST_F(ShellTest, PanelCommandsChangeTheSettingsAndTheLayout)
{
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);

    // Hiding the category panel hides the split commands; showing it keeps the split.
    command("mnuHorizontalsplit")->trigger();
    EXPECT_FALSE(Options().MainSplit);
    // Qt names a splitter by the direction in which its panes follow each other: a horizontal
    // dividing line means panes stacked vertically.
    EXPECT_EQ(form->spMain->orientation(), Qt::Vertical);
    command("mnuCategories")->trigger();
    EXPECT_FALSE(Options().ShowCategory);
    EXPECT_FALSE(form->pnRoot->isVisible());
    EXPECT_FALSE(command("mnuVerticalsplit")->isVisible());
    command("mnuRootHidepanel")->trigger(); // acts as the Categories command
    EXPECT_TRUE(form->pnRoot->isVisible());
    EXPECT_TRUE(command("mnuVerticalsplit")->isVisible());
    EXPECT_TRUE(command("mnuHorizontalsplit")->isChecked());
    EXPECT_EQ(form->spMain->orientation(), Qt::Vertical);

    // Each command is checked twice, in the setting and in the widget that shows it. The order
    // matters for the last two rows: the list is chosen first and the details second, so the test
    // ends with the details checked.
    const struct {
        const char* command;
        // For ListView, false is the plain list and true the details; the visible sign is column
        // 4.
        bool TOptions::*setting;
        bool value;
        std::function<bool()> shown;
    } cases[] = {
        {"mnuBrowser", &TOptions::ShowBrowser, false, [form] { return form->pnWeb->isVisible(); }},
        {"mnuRootHHide", &TOptions::ShowCatHeader, false, [form] { return form->pnRoot->pRootH->isVisible(); }},
        {"mnuItemHHide", &TOptions::ShowBkmHeader, false, [form] { return form->pnItem->pItemH->isVisible(); }},
        {"mnuList", &TOptions::ListView, false, [form] { return !form->pnItem->cItems->isColumnHidden(4); }},
        {"mnuDetails", &TOptions::ListView, true, [form] { return !form->pnItem->cItems->isColumnHidden(4); }},
    };
    for (const auto& c : cases) {
        command(c.command)->trigger();
        EXPECT_EQ(Options().*c.setting, c.value) << c.command;
        EXPECT_EQ(c.shown(), c.value) << c.command;
    }
    EXPECT_TRUE(command("mnuDetails")->isChecked());
    EXPECT_FALSE(command("mnuList")->isChecked());
}

TEST_F(ShellTest, StatusBarShowsCountsPasswordAndChanges)
{
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    TMyBookmark& bookmarks = *form->Collection();
    // The category carries both a style mark and a colour, and the two count separately: 1 + 1
    // gives the 2 marked below, while the bookmark adds nothing.
    addRecord(bookmarks, 3, 0, QStringLiteral("News"), QStringLiteral("100"), 255);
    addRecord(bookmarks, 5, 1, QStringLiteral("Site"));
    bookmarks.CollectionPassword = QStringLiteral(" pw ");
    bookmarks.Changed = true;
    // The collection was changed directly and not through a command, so the window has to be told
    // to refresh its texts.
    form->UpdateStatusAndCaption();
    form->UpdateStatusPanels();
    EXPECT_EQ(form->StatusPanelText(0), QStringLiteral("Folders : 1, Bookmarks : 1, Marked Bookmarks : 2"));
    EXPECT_EQ(form->StatusPanelText(4), QStringLiteral("Password"));
    EXPECT_EQ(form->StatusPanelText(5), QStringLiteral("Changed"));
    EXPECT_TRUE(form->StatusPanelText(6).startsWith(QLatin1Char(' ')));

    // A password of blanks alone counts as none, while " pw " above counted as one.
    bookmarks.CollectionPassword = QStringLiteral("   ");
    // Saving also clears the changed mark, which empties panel 5.
    command("mnuSave")->trigger();
    form->UpdateStatusPanels();
    EXPECT_EQ(form->StatusPanelText(4), QString());
    EXPECT_EQ(form->StatusPanelText(5), QString());
    EXPECT_EQ(form->Notices()->Notices().last().text, QStringLiteral("Database is saved"));
}

// At the default window size the counts of a large collection and the date show whole: the
// empty panels between them give way; the date panel takes what is left.
TEST_F(ShellTest, StatusBarShowsTheWholeCountsAndDate)
{
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->width(), 760);
    auto* counts = form->findChild<QLabel*>(QStringLiteral("sbCommonPanel0"));
    ASSERT_NE(counts, nullptr);
    // The long text goes straight into the label, which spares the test a collection of 100000
    // records; the update then has to make room for it.
    counts->setText(QStringLiteral("Folders : 5000, Bookmarks : 100000, Marked Bookmarks : 1000"));
    form->UpdateStatusPanels();
    pump(30);
    // The size hint is the width the text needs; a label narrower than that would cut it.
    EXPECT_GE(counts->width(), counts->sizeHint().width());
    auto* date = form->findChild<QLabel*>(QStringLiteral("sbCommonPanel6"));
    EXPECT_GE(date->width(), date->sizeHint().width()) << "the date is not cut";
    // right() is the last pixel inside the panel, hence the 1: in a bar 760 wide a panel that
    // fills it ends at 759.
    EXPECT_GE(date->geometry().right(), date->parentWidget()->width() - 1) << "the last panel fills the bar";

    // The narrow compact window is not widened by the panels.
    command("mnuPrgCompact")->trigger();
    pump(30);
    EXPECT_EQ(form->width(), 150);
}

TEST(StatusPanelWidths, EachPanelItsWidthOrItsTextTheLastTheRest)
{
    // A panel gets its set width, or its text's width if that is larger, and the last one takes
    // the rest. At 800 the first three take 300 + 50 + 96 = 446 and leave 354; with texts of 340
    // and 60 they take 496 and leave 304.
    const QList<int> set = {300, 50, 96, 50};
    // At 500 the first three want 340 + 50 + 96 = 486 and the last text needs 110, which is 96 too
    // many. Dropping the empty panel of 96 fits exactly, so the one of 50 stays. At 200 both empty
    // panels go and the texts still take 340 + 110 = 450, or 510 where the second panel holds a
    // text of 60.
    const struct {
        QList<int> texts;
        int available;
        QList<int> expected;
    } cases[] = {
        {{120, 0, 0, 80}, 800, {300, 50, 96, 354}},
        {{340, 60, 0, 0}, 800, {340, 60, 96, 304}},
        // Too narrow: the empty panels between give way, from the right, until the texts fit.
        {{340, 0, 0, 110}, 500, {340, 50, 0, 110}},
        // Still too narrow: nothing with a text is squeezed; the strip cuts what lies beyond its edge.
        {{340, 0, 0, 110}, 200, {340, 0, 0, 110}},
        {{340, 60, 0, 110}, 200, {340, 60, 0, 110}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusPanelWidths(set, c.texts, c.available), c.expected) << c.available;
}

TEST_F(ShellTest, TrayMenuListsMarkedRecordsShortened)
{
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    form->FillTrayMarkedMenu();
    EXPECT_FALSE(form->mnuTMarked->menuAction()->isVisible()) << "no marks, no submenu";

    TMyBookmark& bookmarks = *form->Collection();
    addRecord(bookmarks, 3, 0, QStringLiteral("Plain"));
    // The leading blanks are removed before the title is cut: 70 letters remain, 64 are kept and
    // three dots follow. Cutting first would leave only 62 letters.
    addRecord(bookmarks, 5, 1, QStringLiteral("  ") + QString(70, QLatin1Char('t')), QStringLiteral("010"));
    // A colour alone is enough to count as marked, even with the plain style.
    addRecord(bookmarks, 7, 1, QStringLiteral("Red"), QStringLiteral("000"), 255);
    form->FillTrayMarkedMenu();
    ASSERT_TRUE(form->mnuTMarked->menuAction()->isVisible());
    const QList<QAction*> items = form->mnuTMarked->actions();
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QString(64, QLatin1Char('t')) + QStringLiteral("..."));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Red"));
}

TEST_F(ShellTest, ALanguageChangeRetitlesTheWindowAtOnce)
{
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    writeFile(QStringLiteral("test.lng"), "[options]\r\nPreferences=Einstellungen\r\n");
    LoadLanguage(homeFile(QStringLiteral("test.lng")));
    // LoadLanguage() replaces only the stored texts; this call carries them over to the menus and
    // buttons.
    ApplyMainWindowTexts(*form);
    // These are EXPECTs, so the test still reaches the reset at its end when one of them fails.
    EXPECT_EQ(command("mnuPreferences")->text(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(command("mnuTPreferences")->text(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(command("cmdOptions")->toolTip(), QStringLiteral("Einstellungen"));
    LoadLanguage(QString()); // back to the English texts for the tests that follow
}

TEST_F(ShellTest, AStartInCompactModeListsTheCurrentCategory)
{
    // The category panel is hidden then, but the list still shows the remembered category.
    TMyBookmark bookmarks;
    addRecord(bookmarks, 3, 0, QStringLiteral("News"));
    addRecord(bookmarks, 5, 1, QStringLiteral("Site"));
    const QString path = homeFile(QStringLiteral("default.dat"));
    bookmarks.SaveToFile(path, QString::fromLatin1(kDefaultDatabaseKey), path);
    // RootID is the remembered category, and ProgMode=1 starts in compact mode.
    writeFile(QStringLiteral("linkhoard.ini"), "[global parameters]\r\nProgMode=1\r\nRootID=3\r\n");

    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->pnRoot->isVisible());
    // The one row is the bookmark "Site"; its category is not listed here.
    EXPECT_EQ(form->pnItem->cItems->model()->rowCount(), 1);
}

TEST_F(ShellTest, TheListFontColoursTheTreeTheListAndTheirPanels)
{
    // Colours are stored in BGR order: $000000FF is pure red.
    writeFile(QStringLiteral("linkhoard.ini"), "[position and size]\r\nListFont=Sans|12|$000000FF|1|b\r\n");
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    // Read in the usual RGB order the stored value would be blue, so a missing swap of the bytes
    // fails here.
    const QColor red(255, 0, 0);
    const QList<QWidget*> texts{form->pnRoot->cRoots, form->pnItem->cItems};
    for (QWidget* view : texts) {
        EXPECT_EQ(view->palette().color(QPalette::Text), red) << view->objectName().toStdString();
        EXPECT_EQ(view->font().pointSize(), 12);
        EXPECT_TRUE(view->font().bold());
    }
    // The bars are compared by WindowText, the role in which Qt labels draw, and the two views
    // above by Text.
    const QList<QWidget*> bars{form->pnRoot->pRootH, form->pnRoot->pRootFoot, form->pnItem->pItemH,
                               form->pnItem->pItemFoot};
    for (QWidget* bar : bars)
        EXPECT_EQ(bar->palette().color(QPalette::WindowText), red) << bar->objectName().toStdString();
}

TEST_F(ShellTest, ALongCategoryTitleLeavesTheCategoryPanelItsWidth)
{
    TMyBookmark bookmarks;
    // A label normally asks for the width of its text, so a title this long could push the
    // neighbouring panel aside.
    const QString title = QString(200, QLatin1Char('W'));
    addRecord(bookmarks, 3, 0, title);
    const QString path = homeFile(QStringLiteral("default.dat"));
    bookmarks.SaveToFile(path, QString::fromLatin1(kDefaultDatabaseKey), path);
    writeFile(QStringLiteral("linkhoard.ini"), "[global parameters]\r\nRootID=3\r\n");

    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    // Measured before the title appears in the heading, so that the width can be compared
    // afterwards.
    const int panelWidth = form->pnRoot->width();
    ASSERT_GT(panelWidth, 100);
    form->ctvRootClick();
    pump(50);
    EXPECT_EQ(form->pnItem->pItemH->text(), title);
    // 200 capital letters need far more than 400 pixels, so a minimum below that does not follow
    // the title.
    EXPECT_LT(form->pnItem->minimumSizeHint().width(), 400);
    EXPECT_EQ(form->pnRoot->width(), panelWidth);
    EXPECT_LE(form->pnItem->pItemH->width(), form->pnItem->width());
}

TEST_F(ShellTest, ViewCommandsLeaveTheAutoSaveCountdownRunning)
{
    writeFile(QStringLiteral("linkhoard.ini"), "[global parameters]\r\nAutoSave=1\r\nIntAutoSave=1\r\n");
    TfrmMain* form = start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->tmSave->isActive());
    // A timer of a minute runs to the whole second, so the wait must be longer than that.
    pump(1500);
    for (const char* name : {"mnuList", "mnuDetails", "mnuRootHHide", "mnuPrgNormal"})
        command(name)->trigger();
    // After 1.5 seconds an undisturbed countdown has at most 59000 ms left, even when rounded to
    // the whole second. A restart by one of the commands would put it back near 60000.
    EXPECT_LE(form->tmSave->remainingTime(), 60000 - 1000);

    // A new interval starts a new countdown; switched off, the timer stops.
    Options().IntAutoSave = 2;
    // Writing to Options() does not touch the timer by itself; the command makes the window apply
    // the settings.
    command("mnuDetails")->trigger();
    // More than a minute left is possible only if the timer took over the new interval of 120000
    // ms.
    EXPECT_GT(form->tmSave->remainingTime(), 60000);
    Options().AutoSave = false;
    command("mnuDetails")->trigger();
    EXPECT_FALSE(form->tmSave->isActive());
}

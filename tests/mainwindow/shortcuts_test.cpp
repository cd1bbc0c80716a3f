#include "commands_fixture.h"

#include "mainwindow/main_commands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

namespace {

// Every shortcut of the main window pressed where the user presses it: in the category tree,
// in the bookmark list and elsewhere in the window. Every command counts as built here, so
// the keys of commands still to come are checked too.
class ShortcutsTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        addCategory(3, -1, QStringLiteral("News"));
        addBookmark(5, 3, QStringLiteral("a"));
        addBookmark(7, 3, QStringLiteral("b"));
        showCategory(3);
        QItemSelectionModel* rows = form->pnItem->cItems->selectionModel();
        rows->select(form->pnItem->cItems->model()->index(0, 0),
                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        for (QAction* action : form->Commands->all())
            action->setEnabled(true);
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        waitFor([this] { return QApplication::activeWindow() == form.get(); });
        // A plain part of the window to hold the focus outside the two views.
        form->sbCommon->setFocusPolicy(Qt::StrongFocus);
        for (QAction* action : form->Commands->all()) {
            QObject::connect(action, &QAction::triggered, form.get(),
                    [this, action] { triggered.append(action->objectName()); });
        }
    }

    static void waitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // The commands a key reaches with the focus on `widget` (their handlers do not run).
    std::string press(QWidget* widget, const QKeySequence& key)
    {
        widget->setFocus();
        waitFor([widget] { return QApplication::focusWidget() == widget; });
        EXPECT_EQ(QApplication::focusWidget(), widget);
        TCommandRunTestHook hook;
        triggered.clear();
        const QKeyCombination combination = key[0];
        QTest::keyClick(widget, combination.key(), combination.keyboardModifiers());
        QApplication::processEvents();
        return triggered.join(QLatin1Char(' ')).toStdString();
    }

    QStringList triggered;
};

struct KeyCase {
    const char* key;
    const char* inTree;
    const char* inList;
    const char* inWindow;
};

// Every key of the command table, and what it runs with the focus in the tree, in the list
// and elsewhere in the window ("": nothing runs).
const KeyCase kKeys[] = {
    // The main menu's keys mean the same in the views; the popups' mark entries and Open
    // take Ctrl+Shift with the same letter.
    {"Ctrl+B", "mnuBrowser", "mnuBrowser", "mnuBrowser"},
    {"Ctrl+I", "mnuImport", "mnuImport", "mnuImport"},
    {"Ctrl+F", "mnuFindbookmark", "mnuFindbookmark", "mnuFindbookmark"},
    {"Ctrl+O", "mnuPreferences", "mnuPreferences", "mnuPreferences"},
    {"Ctrl+Shift+B", "mnuRootBold", "mnuItemBold", ""},
    {"Ctrl+Shift+U", "mnuRootUnderline", "mnuItemUnderline", ""},
    {"Ctrl+Shift+I", "mnuRootItalic", "mnuItemItalic", ""},
    {"Ctrl+Shift+F", "mnuRootMarkColor", "mnuItemMarkColor", ""},
    {"Ctrl+Shift+R", "mnuRootClearallmarks", "mnuItemClearAllMarks", ""},
    {"Ctrl+Shift+O", "", "mnuItemOpen", ""},
    // The list's own Select all does what the menu's does.
    {"Ctrl+A", "mnuSelectallbookmarks", "mnuItemSelectAll", "mnuSelectallbookmarks"},
    {"Ctrl+Shift+A", "mnuInvertselection", "mnuInvertselection", "mnuInvertselection"},
    // Keys of the views' menus only: the same deed on the focused view's records.
    {"F5", "mnuRootProperties", "mnuItemProperties", ""},
    {"Ins", "mnuRootAdd", "mnuItemAdd", ""},
    {"F2", "mnuRootEdit", "mnuItemEdit", ""},
    {"Del", "mnuRootDelete", "mnuItemDelete", ""},
    {"Ctrl+C", "", "mnuItemCopyURL", ""},
    {"Ctrl+W", "", "mnuItemCheck", ""},
    {"Ctrl+Alt+O", "", "mnuItemOpenall", ""},
    {"Ctrl+Alt+S", "", "mnuItemSavetofiles", ""},
    // Keys of the main menu, the same everywhere.
    {"Ctrl+S", "mnuSave", "mnuSave", "mnuSave"},
    {"Ctrl+Z", "mnuUndo", "mnuUndo", "mnuUndo"},
    {"Ctrl+Shift+Z", "mnuRedo", "mnuRedo", "mnuRedo"},
    {"Ctrl+Alt+F", "mnuSavetofile", "mnuSavetofile", "mnuSavetofile"},
    {"Ctrl+T", "mnuSourcefile", "mnuSourcefile", "mnuSourcefile"},
    {"Ctrl+E", "mnuExport", "mnuExport", "mnuExport"},
    {"Ctrl+P", "mnuPrint", "mnuPrint", "mnuPrint"},
    {"Ctrl+Alt+P", "mnuPrintsetup", "mnuPrintsetup", "mnuPrintsetup"},
    {"F3", "mnuFindbookmarkAgain", "mnuFindbookmarkAgain", "mnuFindbookmarkAgain"},
    {"Ctrl+K", "mnuQuickSearch", "mnuQuickSearch", "mnuQuickSearch"},
    {"Ctrl+M", "mnuTransformation", "mnuTransformation", "mnuTransformation"},
    {"Ctrl+N", "mnuMarked", "mnuMarked", "mnuMarked"},
    {"Ctrl+F1", "mnuTitle", "mnuTitle", "mnuTitle"},
    {"Ctrl+F2", "mnuURL", "mnuURL", "mnuURL"},
    // The Description entry is hidden: its key runs nothing either.
    {"Ctrl+F3", "", "", ""},
    {"Ctrl+F4", "mnuRaiting", "mnuRaiting", "mnuRaiting"},
    {"Ctrl+F5", "mnuVisits", "mnuVisits", "mnuVisits"},
    {"Ctrl+L", "mnuCategories", "mnuCategories", "mnuCategories"},
    {"Ctrl+Alt+V", "mnuVerticalsplit", "mnuVerticalsplit", "mnuVerticalsplit"},
    {"Ctrl+Alt+H", "mnuHorizontalsplit", "mnuHorizontalsplit", "mnuHorizontalsplit"},
    {"Ctrl+Alt+L", "mnuList", "mnuList", "mnuList"},
    {"Ctrl+Alt+D", "mnuDetails", "mnuDetails", "mnuDetails"},
    {"F7", "mnuPrgNormal", "mnuPrgNormal", "mnuPrgNormal"},
    {"F8", "mnuPrgCompact", "mnuPrgCompact", "mnuPrgCompact"},
    {"F9", "mnuPrgBrowser", "mnuPrgBrowser", "mnuPrgBrowser"},
    {"F1", "mnuHelp1", "mnuHelp1", "mnuHelp1"},
    {"F10", "mnuHomepage", "mnuHomepage", "mnuHomepage"},
    {"F11", "mnuBagreport", "mnuBagreport", "mnuBagreport"},
    {"F12", "mnuAbout", "mnuAbout", "mnuAbout"},
    // Keys nobody has: the old ones of the moved entries stay free.
    {"Ctrl+U", "", "", ""},
    {"Ctrl+R", "", "", ""},
    {"Ctrl+X", "", "", ""},
};

TEST_F(ShortcutsTest, EachKeyRunsTheCommandOfWhereItIsPressed)
{
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.key);
        const QKeySequence key(QString::fromLatin1(c.key));
        EXPECT_EQ(press(form->pnRoot->cRoots, key), c.inTree) << "in the tree";
        EXPECT_EQ(press(form->pnItem->cItems, key), c.inList) << "in the list";
        EXPECT_EQ(press(form->sbCommon, key), c.inWindow) << "in the window";
    }
}

// A key given to a command is pressed above, so a new key cannot go untried; the menus
// show the key that runs the entry.
TEST_F(ShortcutsTest, EveryKeyOfTheCommandTableIsTried)
{
    QStringList tried;
    for (const KeyCase& c : kKeys)
        tried.append(QKeySequence(QString::fromLatin1(c.key)).toString());
    for (QAction* action : form->Commands->all()) {
        for (const QKeySequence& key : action->shortcuts())
            EXPECT_TRUE(tried.contains(key.toString())) << action->objectName().toStdString() << " "
                                                       << key.toString().toStdString();
    }
    const struct {
        QMenu* menu;
        const char* entry;
        const char* shown;
    } shown[] = {
        {form->pmItem, "mnuItemBold", "Ctrl+Shift+B"},
        {form->pmItem, "mnuItemOpen", "Ctrl+Shift+O"},
        {form->pmRoots, "mnuRootMarkColor", "Ctrl+Shift+F"},
        {form->mnuEdit, "mnuInvertselection", "Ctrl+Shift+A"},
        {form->mnuEdit, "mnuUndo", "Ctrl+Z"},
        {form->mnuEdit, "mnuRedo", "Ctrl+Shift+Z"},
    };
    for (const auto& s : shown) {
        QAction* entry = command(s.entry);
        EXPECT_TRUE(s.menu->actions().contains(entry)) << s.entry;
        EXPECT_EQ(entry->shortcut().toString(), QString::fromLatin1(s.shown)) << s.entry;
    }
}

TEST_F(ShortcutsTest, EnterOpensTheCurrentBookmark)
{
    QList<int> opened;
    QObject::connect(form->pnItem, &TBookmarkPanel::openBookmarkRequested, form.get(),
                     [&opened](int id) { opened.append(id); });
    form->pnItem->cItems->setCurrentIndex(form->pnItem->cItems->model()->index(0, 0));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        form->pnItem->cItems->setFocus();
        QTest::keyClick(form->pnItem->cItems, key);
    }
    EXPECT_EQ(opened, (QList<int>{5, 5}));
}

TEST_F(ShortcutsTest, ADisabledViewEntryKeepsItsKeyFromTheMainMenu)
{
    command("mnuItemSelectAll")->setEnabled(false);
    EXPECT_EQ(press(form->pnItem->cItems, QKeySequence(QStringLiteral("Ctrl+A"))), "");
}

} // namespace

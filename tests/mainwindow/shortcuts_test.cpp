#include "commands_fixture.h"

#include "mainwindow/main_commands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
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

TEST_F(ShortcutsTest, EachKeyRunsTheCommandOfWhereItIsPressed)
{
    struct Case {
        const char* key;
        const char* inTree;
        const char* inList;
        const char* inWindow;
    };
    // "" : no command runs.
    const Case cases[] = {
        // Keys the views share with the main menu: the focused view's entry wins.
        {"Ctrl+B", "mnuRootBold", "mnuItemBold", "mnuBrowser"},
        {"Ctrl+I", "mnuRootItalic", "mnuItemItalic", "mnuImport"},
        {"Ctrl+F", "mnuRootMarkColor", "mnuItemMarkColor", "mnuFindbookmark"},
        {"Ctrl+A", "mnuSelectallbookmarks", "mnuItemSelectAll", "mnuSelectallbookmarks"},
        {"Ctrl+O", "mnuPreferences", "mnuItemOpen", "mnuPreferences"},
        // Keys of the views' menus only.
        {"Ctrl+U", "mnuRootUnderline", "mnuItemUnderline", ""},
        {"Ctrl+R", "mnuRootClearallmarks", "mnuItemClearAllMarks", ""},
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
        {"Ctrl+Alt+F", "mnuSavetofile", "mnuSavetofile", "mnuSavetofile"},
        {"Ctrl+T", "mnuSourcefile", "mnuSourcefile", "mnuSourcefile"},
        {"Ctrl+E", "mnuExport", "mnuExport", "mnuExport"},
        {"Ctrl+P", "mnuPrint", "mnuPrint", "mnuPrint"},
        {"Ctrl+Alt+P", "mnuPrintsetup", "mnuPrintsetup", "mnuPrintsetup"},
        {"F3", "mnuFindbookmarkAgain", "mnuFindbookmarkAgain", "mnuFindbookmarkAgain"},
        {"Ctrl+K", "mnuQuickSearch", "mnuQuickSearch", "mnuQuickSearch"},
        {"Ctrl+M", "mnuTransformation", "mnuTransformation", "mnuTransformation"},
        {"Ctrl+X", "mnuInvertselection", "mnuInvertselection", "mnuInvertselection"},
        {"Ctrl+N", "mnuMarked", "mnuMarked", "mnuMarked"},
        {"Ctrl+F1", "mnuTitle", "mnuTitle", "mnuTitle"},
        {"Ctrl+F2", "mnuURL", "mnuURL", "mnuURL"},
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QKeySequence key(QString::fromLatin1(c.key));
        EXPECT_EQ(press(form->pnRoot->cRoots, key), c.inTree) << "in the tree";
        EXPECT_EQ(press(form->pnItem->cItems, key), c.inList) << "in the list";
        EXPECT_EQ(press(form->sbCommon, key), c.inWindow) << "in the window";
    }
}

TEST_F(ShortcutsTest, ADisabledViewEntryKeepsItsKeyFromTheMainMenu)
{
    command("mnuItemBold")->setEnabled(false);
    EXPECT_EQ(press(form->pnItem->cItems, QKeySequence(QStringLiteral("Ctrl+B"))), "");
}

} // namespace

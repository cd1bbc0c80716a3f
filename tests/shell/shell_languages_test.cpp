/*
 * Starts the program in each shipped language and checks both the texts and the room they take in
 * the window. startIn() writes the language into the settings file and starts a fresh app, so
 * every round of a loop has its own window. The checks go from menu letters through tool bars and
 * status texts to the buttons Qt supplies itself. Texts and translations belong to the whole
 * process and outlast the app, which is why the fixture puts them back after each test.
 */
#include "shell_fixture.h"

#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/main_web_panel.h"
#include "settings/my_strings.h"
#include "settings/qt_translations.h"
#include "system/status_text.h"
#include "web/page_security.h"
#include "web/welcome_page.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <QWidgetAction>
#include <QToolButton>

using lhtest::ShellTest;

namespace {

// For the loops that apply one rule to every language; the tests that compare texts carry their
// own tables.
const char* const kShippedLanguages[] = {"default.lng", "german.lng", "russian.lng"};

class ShellLanguageTest : public ShellTest {
protected:
    TfrmMain* startIn(const char* language)
    {
        // Without this, start() would build the new app before its assignment destroyed the old
        // one. It also comes before the settings are written, so nothing the old app does while
        // closing can overwrite them.
        app.reset();
        writeFile(QStringLiteral("linkhoard.ini"),
                  QByteArray("[global parameters]\r\nlngFile=") + language + "\r\n");
        TfrmMain* form = start();
        // Some more time for layout and queued work, as the tests measure widths and visibility
        // right afterwards.
        pump(50);
        return form;
    }

    void TearDown() override
    {
        // The window goes first, so that no live widget is left when the texts are reset.
        ShellTest::TearDown();
        InstallQtTranslations(QString());
        MyStrings().ResetToDefaults();
    }
};

// The menus reached from the menu bar, the bar's own entries first.
void CollectMenuLevels(const QList<QAction*>& actions, const QString& name, QList<QPair<QString, QList<QAction*>>>& levels)
{
    levels.append({name, actions});
    for (QAction* action : actions) {
        // A hidden submenu is not followed and so does not count as reached; the caller then
        // checks it among the popups, where a missing mnemonic is allowed.
        if (action->menu() && action->isVisible())
            CollectMenuLevels(action->menu()->actions(), action->menu()->objectName(), levels);
    }
}

// Every visible entry of one menu level: its mnemonic (required or not) and no letter twice.
void ExpectMnemonics(const QString& level, const QList<QAction*>& actions, bool required)
{
    // Maps each key to the text that took it first, so that a failure can name both entries.
    QHash<int, QString> taken;
    for (QAction* action : actions) {
        // Only entries seen together can clash; a hidden one may share its letter with a visible
        // one.
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        if (mnemonic.isEmpty()) {
            EXPECT_FALSE(required) << level.toStdString() << ": no mnemonic in " << action->text().toStdString();
            continue;
        }
        // The key is Alt plus the letter in upper case, so "&Save" and "Clo&se" both give Alt+S
        // and count as a clash.
        const int key = mnemonic[0].toCombined();
        EXPECT_FALSE(taken.contains(key)) << level.toStdString() << ": " << taken.value(key).toStdString()
                                          << " and " << action->text().toStdString();
        taken.insert(key, action->text());
    }
}

TEST_F(ShellLanguageTest, MenusHaveUniqueMnemonicsFromTheLanguageFile)
{
    for (const char* language : kShippedLanguages) {
        SCOPED_TRACE(language);
        TfrmMain* form = startIn(language);
        ASSERT_NE(form, nullptr);
        QList<QPair<QString, QList<QAction*>>> levels;
        CollectMenuLevels(form->MainMenu->actions(), QStringLiteral("MainMenu"), levels);
        // The menus already held to the strict rule; findChildren() below returns them once more
        // among all the others.
        QSet<QString> reached;
        for (const auto& [name, actions] : levels) {
            ExpectMnemonics(name, actions, true);
            reached.insert(name);
        }
        // The popups: a few entries carry fixed texts, but no letter may serve two.
        for (QMenu* menu : form->findChildren<QMenu*>()) {
            if (!reached.contains(menu->objectName()))
                ExpectMnemonics(menu->objectName(), menu->actions(), false);
        }
        // Tool tips and tool-bar captions never show the marker.
        EXPECT_FALSE(command("cmdItemEdit")->toolTip().contains(QLatin1Char('&')));
        EXPECT_FALSE(CommonText("Title").contains(QLatin1Char('&')));
    }
}

// At the default window size no tool-bar button hides behind the overflow arrow: they show
// icons, with their captions as tool tips, and the captions beside them where they fit.
TEST_F(ShellLanguageTest, ToolBarsShowEveryButtonAtTheDefaultSize)
{
    for (const char* language : kShippedLanguages) {
        SCOPED_TRACE(language);
        TfrmMain* form = startIn(language);
        ASSERT_NE(form, nullptr);
        // The visibility checks mean something only at this width: a wider window could hide a
        // lack of room.
        ASSERT_EQ(form->width(), 760);
        for (QToolBar* bar : {form->pnRoot->tbRoot, form->pnItem->tbItem, form->pnWeb->tbWeb, form->pnWeb->tbWebAddress}) {
            EXPECT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
            for (QAction* action : bar->actions()) {
                if (action->isSeparator() || !action->isVisible())
                    continue;
                const std::string name = bar->objectName().toStdString() + " " + action->objectName().toStdString();
                // A button that does not fit stays on the bar but is hidden, and an action that is
                // not on the bar gives null; the next check catches both.
                QWidget* button = bar->widgetForAction(action);
                EXPECT_TRUE(button && button->isVisible()) << name << " is behind the overflow arrow";
                if (qobject_cast<QWidgetAction*>(action))
                    continue; // the quick search field: no button, its hint is its own
                EXPECT_FALSE(action->icon().isNull()) << name;
                EXPECT_FALSE(action->toolTip().isEmpty()) << name;
            }
        }
    }
    // A wide window has room for the bookmark bar's captions.
    TfrmMain* form = startIn("default.lng");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->pnItem->tbItem->toolButtonStyle(), Qt::ToolButtonIconOnly);
    form->resize(1260, form->height());
    // The bar changes its style only while events run after the resize, so the test has to wait
    // for it.
    ASSERT_TRUE(pumpUntil([form] { return form->pnItem->tbItem->toolButtonStyle() == Qt::ToolButtonTextBesideIcon; }));
    // Captions make the buttons wider, so this one is checked again for having room.
    EXPECT_TRUE(form->pnItem->tbItem->widgetForAction(command("cmdOptions"))->isVisible());
}

// Texts once written into the code follow the language file too, and the list's status
// column is wide enough for its header and the texts it shows.
TEST_F(ShellLanguageTest, StatusBarStatusesAndPagesSpeakTheChosenLanguage)
{
    // The counts are zero because the isolated home starts without a database. The texts are UTF-8
    // and go through fromUtf8() below; read as Latin-1, the Russian ones would come out garbled.
    const struct {
        const char* language;
        const char* counts;
        const char* notFound;
        const char* welcome;
        const char* zone;
    } cases[] = {
        {"default.lng", "Folders : 0, Bookmarks : 0, Marked Bookmarks : 0", "Not Found", "Welcome to", "Local intranet"},
        {"german.lng", "Ordner: 0, Lesezeichen: 0, Markierte Lesezeichen: 0", "Nicht gefunden", "Willkommen bei",
         "Lokales Intranet"},
        {"russian.lng", "Папок: 0, Закладок: 0, Отмеченных закладок: 0", "Не найдено", "Добро пожаловать",
         "Местная интрасеть"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TfrmMain* form = startIn(c.language);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->StatusPanelText(0), QString::fromUtf8(c.counts));
        EXPECT_EQ(StatusText(404), QString::fromUtf8(c.notFound));
        EXPECT_TRUE(BuildWelcomePage({}).contains(QString::fromUtf8(c.welcome)));
        // The host is a single name without a dot, expected to fall in the local zone.
        EXPECT_EQ(PageSecurityOf(QUrl(QStringLiteral("http://intranet/")), false).Zone, QString::fromUtf8(c.zone));

        QHeaderView* header = form->pnItem->cItems->header();
        // The cells are measured in the list's font and the title further down in the header's
        // own, as the two may differ.
        const QFontMetrics metrics(form->pnItem->cItems->font());
        const int status = header->sectionSize(TBookmarkListModel::Status);
        // Two HTTP codes and three of the program's own for requests that got no answer. The
        // column must exceed the text by more than 16 pixels: a text 80 wide needs a column of at
        // least 97.
        for (int code : {200, 404, StatusTimedOut, StatusNameNotResolved, StatusHostNotAnswering})
            EXPECT_GT(status, metrics.horizontalAdvance(StatusText(code)) + 16) << code;
        const QString title = header->model()->headerData(TBookmarkListModel::Status, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_GT(status, QFontMetrics(header->font()).horizontalAdvance(title)) << title.toStdString();
    }
}

// Qt's own buttons and dialogs speak the chosen language.
TEST_F(ShellLanguageTest, QtsOwnTextsFollowTheChosenLanguage)
{
    // With default.lng last the table also covers the way back: the button must lose the Russian
    // text of the round before.
    const struct {
        const char* language;
        const char* cancel;
    } cases[] = {{"german.lng", "Abbrechen"}, {"russian.lng", "Отмена"}, {"default.lng", "Cancel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_NE(startIn(c.language), nullptr);
        // Built after the start, because a standard button takes its text from the translation
        // installed at that moment.
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // Qt may put a mnemonic marker into the text, so it is removed before the comparison.
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
                  QString::fromUtf8(c.cancel));
    }
}

} // namespace

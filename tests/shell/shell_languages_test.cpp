#include "shell_fixture.h"

#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "settings/my_strings.h"
#include "settings/qt_translations.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QToolBar>
#include <QWidgetAction>
#include <QToolButton>

using lhtest::ShellTest;

namespace {

const char* const kShippedLanguages[] = {"default.lng", "german.lng", "russian.lng"};

class ShellLanguageTest : public ShellTest {
protected:
    TfrmMain* startIn(const char* language)
    {
        app.reset();
        writeFile(QStringLiteral("linkhoard.ini"),
                  QByteArray("[global parameters]\r\nlngFile=") + language + "\r\n");
        TfrmMain* form = start();
        pump(50);
        return form;
    }

    void TearDown() override
    {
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
        if (action->menu() && action->isVisible())
            CollectMenuLevels(action->menu()->actions(), action->menu()->objectName(), levels);
    }
}

// Every visible entry of one menu level: its mnemonic (required or not) and no letter twice.
void ExpectMnemonics(const QString& level, const QList<QAction*>& actions, bool required)
{
    QHash<int, QString> taken;
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        if (mnemonic.isEmpty()) {
            EXPECT_FALSE(required) << level.toStdString() << ": no mnemonic in " << action->text().toStdString();
            continue;
        }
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
        ASSERT_EQ(form->width(), 760);
        for (QToolBar* bar : {form->pnRoot->tbRoot, form->pnItem->tbItem}) {
            for (QAction* action : bar->actions()) {
                if (action->isSeparator() || !action->isVisible())
                    continue;
                const std::string name = bar->objectName().toStdString() + " " + action->objectName().toStdString();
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
    ASSERT_TRUE(pumpUntil([form] { return form->pnItem->tbItem->toolButtonStyle() == Qt::ToolButtonTextBesideIcon; }));
    EXPECT_TRUE(form->pnItem->tbItem->widgetForAction(command("cmdOptions"))->isVisible());
}

// Qt's own buttons and dialogs speak the chosen language.
TEST_F(ShellLanguageTest, QtsOwnTextsFollowTheChosenLanguage)
{
    const struct {
        const char* language;
        const char* cancel;
    } cases[] = {{"german.lng", "Abbrechen"}, {"russian.lng", "Отмена"}, {"default.lng", "Cancel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_NE(startIn(c.language), nullptr);
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
                  QString::fromUtf8(c.cancel));
    }
}

} // namespace

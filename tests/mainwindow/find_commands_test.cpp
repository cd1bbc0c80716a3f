/*
 * Searches a small collection through the find commands and reads back which category and row the
 * window ends on. The helper find() opens the dialog, sets the text and choices and accepts, while
 * the "again" command repeats the last search from the place it reached and wraps round at the
 * end. That place carries over from one search to the next, so the order of the steps within a
 * test matters.
 */
#include "commands_fixture.h"

#include "dialogs/frm_find.h"
#include "dialogs/radio_group.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/find_commands.h"
#include "settings/find_history.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Categories 3 "Work" and 5 "Home news"; bookmarks 7, 9 in Work and 11 in Home.
class FindCommandsTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        Options().AppFolder = lhtest::currentHome().appHome() + QLatin1Char('/');
        Options().ItemID = -1;
        attach<TFindCommands>();
        addCategory(3, -1, QStringLiteral("Work"));
        addCategory(5, -1, QStringLiteral("Home news"));
        addBookmark(7, 3, QStringLiteral("Старые новости"));
        addBookmark(9, 3, QStringLiteral("Daily news"));
        addBookmark(11, 5, QStringLiteral("Weekly NEWS"));
        showCategory(3);
    }

    // Runs the find command; the dialog gets `text` and the choices `fill` makes, then OK.
    // Returns what the dialog showed on opening.
    TFindState find(const QString& text, const std::function<void(TfrmFind&)>& fill = {})
    {
        TFindState shown;
        TCommandDialogTestHook hook([&](QDialog& dialog) {
            auto& find = static_cast<TfrmFind&>(dialog);
            // Taken before the text and choices are changed, so it shows what the dialog opened
            // with.
            shown = find.State();
            find.cFind->setEditText(text);
            if (fill)
                fill(find);
            return int(QDialog::Accepted);
        });
        command("mnuFindbookmark")->trigger();
        return shown;
    }

    static void bookmarks(TfrmFind& dialog) { dialog.cSrc->SetItemIndex(1); }
    int current() const { return Options().RootID; }
    int listedRow() const { return form->SelectedBookmarkID(); }
};

TEST_F(FindCommandsTest, DefaultsLookInCategoryTitlesAndStepWithF3)
{
    EXPECT_FALSE(command("mnuFindbookmarkAgain")->isEnabled()) << "nothing to repeat yet";
    const TFindState shown = find(QStringLiteral("news"));
    EXPECT_EQ(shown.What, 0);
    EXPECT_TRUE(shown.InTitle);
    EXPECT_FALSE(shown.InURL || shown.InDescription || shown.InKeywords || shown.CaseSensitive || shown.WholeWords);
    EXPECT_EQ(current(), 5) << "category titles only: bookmark titles do not count";
    EXPECT_EQ(form->SelectedCategoryID(), 5);
    EXPECT_TRUE(command("mnuFindbookmarkAgain")->isEnabled());

    // Record 0 is category 3, the first one added. From category 5 the search wraps to 3, and the
    // next step leads to 5 again.
    form->Collection()->Items(0).Title = QStringLiteral("Work NEWS"); // 3 matches too now
    command("mnuFindbookmarkAgain")->trigger();
    EXPECT_EQ(current(), 3) << "after the last match the search starts over";
    command("mnuFindbookmarkAgain")->trigger();
    EXPECT_EQ(current(), 5);
}

TEST_F(FindCommandsTest, ABookmarkSearchShowsTheFoundRow)
{
    // Row 7 comes first in the category but has no "news" in its title, so 9 is selected. The next
    // match, 11, lies in category 5, so the shown category has to change with it.
    find(QStringLiteral("news"), bookmarks);
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(listedRow(), 9) << "the found row, not the first one";
    command("mnuFindbookmarkAgain")->trigger();
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(listedRow(), 11);
    EXPECT_EQ(Options().ItemID, 11);

    // Case and whole words: the Cyrillic title only matches its own case, whole.
    find(QStringLiteral("НОВОСТИ"), bookmarks);
    EXPECT_EQ(listedRow(), 7);
    find(QStringLiteral("НОВОСТИ"), [](TfrmFind& d) {
        bookmarks(d);
        d.cCase->setChecked(true);
    });
    EXPECT_TRUE(noticeTexts().contains(QStringLiteral("НОВОСТИ not found")));
    // "новост" is only the beginning of a word in the title, so the whole-word search must miss
    // it.
    find(QStringLiteral("новост"), [](TfrmFind& d) {
        bookmarks(d);
        d.cWord->setChecked(true);
    });
    EXPECT_TRUE(noticeTexts().contains(QStringLiteral("новост not found")));
}

TEST_F(FindCommandsTest, NoMatchKeepsThePlaceAndTellsTheUser)
{
    // Starts on the second row, since a selection that fell back to the first would otherwise look
    // unchanged.
    form->pnItem->SelectBookmarkByID(9);
    find(QStringLiteral("nowhere"), bookmarks);
    EXPECT_TRUE(noticeTexts().contains(QStringLiteral("nowhere not found")));
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(form->SelectedCategoryID(), 3);
    EXPECT_EQ(form->pnItem->model()->rowCount(), 2);
    EXPECT_EQ(listedRow(), 9);
}

TEST_F(FindCommandsTest, ConfirmedTextsGoIntoTheHistoryFile)
{
    find(QStringLiteral("news"));
    find(QStringLiteral("Work"));
    find(QStringLiteral("NEWS")); // the same text in another case
    // Newest first. The third search adds no entry, and the stored "news" keeps its spelling and
    // its place behind "Work".
    EXPECT_EQ(LoadFindHistory(FindHistoryPath()), (QStringList{QStringLiteral("Work"), QStringLiteral("news")}));

    // The dialog offers them, the last search's text shown.
    QStringList offered;
    QString shown;
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        auto& find = static_cast<TfrmFind&>(dialog);
        for (int i = 0; i < find.cFind->count(); ++i)
            offered.append(find.cFind->itemText(i));
        shown = find.cFind->currentText();
        // Rejected, so that this opening runs no search of its own.
        return int(QDialog::Rejected);
    });
    command("cmdFind")->trigger();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Work"), QStringLiteral("news")}));
    EXPECT_EQ(shown, QStringLiteral("NEWS"));
}

} // namespace

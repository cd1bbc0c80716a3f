/*
 * Runs the main window's tool dialog commands with nobody at the screen. A TCommandDialogTestHook
 * passes the dialog to a lambda, which sets it up and returns its result, while a
 * TMessageBoxTestHook answers the message box and records its text. After the trigger returns, the
 * tests compare titles, the Changed flag, visits and launches with what that result should cause.
 */
#include "commands_fixture.h"

#include "dialogs/frm_abc.h"
#include "dialogs/frm_domains.h"
#include "dialogs/frm_transform.h"
#include "dialogs/message_box.h"
#include "dialogs/radio_group.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/tool_dialog_commands.h"
#include "support/recording_launcher.h"

#include <QCheckBox>
#include <QTableWidget>

namespace {

class ToolDialogCommandsTest : public lhtest::CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        attach<TToolDialogCommands>();
        // The Cyrillic and Greek titles make the case changes prove themselves beyond ASCII.
        addCategory(3, -1, QStringLiteral("новости"));
        addBookmark(5, 3, QStringLiteral("ωμέγα page"));
        addBookmark(7, 3, QStringLiteral("another page"));
        showCategory(3);
        // Cleared last, so a flag found set in a test comes from the command and not from filling
        // the collection.
        collection().Changed = false;
    }

    lhtest::RecordingLauncher launches; // nothing reaches the desktop
};

TEST_F(ToolDialogCommandsTest, TransformationChangesTitlesAndMarksTheCollection)
{
    TCommandDialogTestHook hook([](QDialog& dialog) {
        // The cast is unchecked; it holds because the command triggered below opens this dialog.
        auto& transform = static_cast<TfrmTransform&>(dialog);
        // Entry 3 capitalises each word, as the expected "Ωμέγα Page" shows.
        transform.cType->SetItemIndex(3);
        return int(QDialog::Accepted);
    });
    TMessageBoxTestHook question;
    question.answerWith(QMessageBox::Ok);
    command("mnuTransformation")->trigger();
    // Stops the test here if no box came up, since the next line reads the first request.
    ASSERT_EQ(question.requests().size(), 1);
    // The category counts too: one category and two bookmarks make 3.
    EXPECT_EQ(question.requests()[0].text, QStringLiteral("Titles to change: 3. Change them?"));
    EXPECT_EQ(record(3)->Title, QStringLiteral("Новости"));
    EXPECT_EQ(record(5)->Title, QStringLiteral("Ωμέγα Page"));
    EXPECT_TRUE(collection().Changed);
    EXPECT_EQ(form->pnItem->NodeData(form->pnItem->model()->index(0, 2))->Title, QStringLiteral("Ωμέγα Page"))
        << "the list shows the new titles";
    EXPECT_EQ(command("mnuTransformation")->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
}

TEST_F(ToolDialogCommandsTest, CancelledTransformationChangesNothing)
{
    TCommandDialogTestHook hook([](QDialog&) { return int(QDialog::Rejected); });
    command("mnuTransformation")->trigger();
    EXPECT_EQ(record(5)->Title, QStringLiteral("ωμέγα page"));
    EXPECT_FALSE(collection().Changed);
}

TEST_F(ToolDialogCommandsTest, TransformationAsksFirstAndChangesNothingWhenDeclinedOrNeedless)
{
    // The dialog comes up with "All lowercase" chosen and both kinds of titles.
    TCommandDialogTestHook hook([](QDialog&) { return int(QDialog::Accepted); });
    const struct {
        const char* name;
        const char* category;  // the only title that differs from lower case, or none
        QMessageBox::StandardButton answer;
        QString asked;
    } cases[] = {
        {"declined", "Новости", QMessageBox::Cancel, QStringLiteral("Titles to change: 1. Change them?")},
        {"needless", "новости", QMessageBox::Ok, QStringLiteral("No title needs to change")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in each round because the cases share one collection. Both bookmark titles are
        // already in lower case, so the category alone decides the count: 1 for "Новости", 0 for
        // "новости".
        record(3)->Title = QString::fromUtf8(c.category);
        // A new hook for each round starts its list of requests empty, so the count of 1 belongs
        // to this case.
        TMessageBoxTestHook question;
        question.answerWith(c.answer);
        command("mnuTransformation")->trigger();
        ASSERT_EQ(question.requests().size(), 1);
        EXPECT_EQ(question.requests()[0].text, c.asked);
        EXPECT_EQ(record(3)->Title, QString::fromUtf8(c.category));
        // In the needless case the box is answered with Ok, so the flag stays clear only because
        // there was nothing to change.
        EXPECT_FALSE(collection().Changed);
    }
}

TEST_F(ToolDialogCommandsTest, AlphabetViewOpensThroughTheWindow)
{
    QList<int> shownIds;
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        auto& abc = static_cast<TfrmABC&>(dialog);
        abc.show();
        // Copied out while the dialog exists; the checks run after the command has returned.
        shownIds = abc.LineIDs();
        abc.lvcItem->selectAll();
        abc.mnuOpen->trigger();
        return int(QDialog::Accepted);
    });
    command("mnuSelectbyalphabet")->trigger();
    // Of the two titles only "another page" is listed; the Greek one of 5 is not under the letter
    // shown.
    EXPECT_EQ(shownIds, QList<int>{7});
    EXPECT_EQ(record(7)->Visits, 1) << "opened as the window opens bookmarks";
    ASSERT_EQ(launches.launches.size(), 1);
    EXPECT_EQ(launches.launches[0].target, QStringLiteral("http://example.org/7"));
}

TEST_F(ToolDialogCommandsTest, DomainViewIsCaptionedByItsCommand)
{
    QString caption;
    int lines = 0;
    TCommandDialogTestHook hook([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        lines = static_cast<TfrmDomains&>(dialog).lvcItem->rowCount();
        return int(QDialog::Accepted);
    });
    command("mnuDomains")->trigger();
    EXPECT_EQ(caption, QStringLiteral("Used domains"));
    // Two bookmarks give one line, so the rows do not stand for single bookmarks.
    EXPECT_EQ(lines, 1);
}

} // namespace

/*
 * Opens the dialog's field menu for one field, triggers an entry and then looks at the field's
 * widget, the clipboard or the notices. The menu works on the field it was last opened for, so a
 * test picks the target first, by button or with PopupFieldMenu, and triggers afterwards. The
 * clipboard and the system code page live outside the dialog: the steps of one test build on each
 * other through them, and TearDown resets the code page.
 */
#include "dialogs/frm_item.h"

#include "dialogs/frm_item_field_menu.h"
#include "dialogs/frm_item_fixture.h"
#include "platform/code_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using lhtest::NoticeLog;

// Searches depth first and compares an entry's own caption before going down into its submenu. The
// match is exact, spaces included, so a caption such as "--> Iso8859_1  " needs its two trailing
// spaces. Gives nullptr when no entry fits.
QAction* FindEntry(QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == caption)
            return action;
        if (action->menu())
            if (QAction* found = FindEntry(action->menu(), caption))
                return found;
    }
    return nullptr;
}

class FrmItemFieldMenu : public ::testing::Test {
protected:
    void SetUp() override { dialog.SetNotice(log.sink()); }
    void TearDown() override
    {
        // Triggering an action from code does not close a popup, so the menu may still be open
        // when a test ends.
        dialog.pmWORK->hide();
        SetSystemCodePage({});
    }

    // Declared before the dialog on purpose: members are destroyed in reverse order, and the sink
    // given to the dialog points into this log.
    NoticeLog log;
    TfrmItem dialog;
};

TEST_F(FrmItemFieldMenu, EachFieldButtonAimsTheMenuAtItsField)
{
    const QList<QPair<QToolButton*, TItemField>> buttons = {
        {dialog.cmdTitle, TItemField::Title},       {dialog.cmdURL, TItemField::URL},
        {dialog.cmdDesc, TItemField::Note},         {dialog.cmdKeys, TItemField::Keywords},
        {dialog.cmdInfo, TItemField::Information},  {dialog.SpeedButton3, TItemField::Login},
        {dialog.SpeedButton4, TItemField::Password}};
    dialog.show();
    for (const auto& [button, field] : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        // The field gets text first, otherwise the check for emptiness after mnuClear would prove
        // nothing.
        dialog.SetFieldText(field, QStringLiteral("text of ") + button->objectName());
        button->click();
        EXPECT_TRUE(dialog.pmWORK->isVisible());
        EXPECT_EQ(dialog.TargetField(), field);
        // Note follows URL in the table, so the loop also shows that the two address entries
        // disappear again when the menu is opened for another field.
        const bool url = field == TItemField::URL;
        EXPECT_EQ(dialog.pmWORK->mnuOpenURL->isVisible(), url);
        EXPECT_EQ(dialog.pmWORK->mnuSelectlocalfile->isVisible(), url);

        dialog.pmWORK->mnuClear->trigger();
        EXPECT_TRUE(dialog.FieldText(field).isEmpty());
        // Without this the menu would still be showing in the next round, and the visibility check
        // would pass even if the click opened nothing.
        dialog.pmWORK->hide();
    }
}

TEST_F(FrmItemFieldMenu, ClipboardEntriesCopyPasteAndAppend)
{
    dialog.cTitle->setText(QStringLiteral("Заголовок"));
    dialog.cNotes->setPlainText(QStringLiteral("note "));
    dialog.PopupFieldMenu(TItemField::Title);
    dialog.pmWORK->mnuCopy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Заголовок"));

    // The clipboard still holds the title copied above. It is joined on with no separator added:
    // the space in the result is the one that ends "note ".
    dialog.PopupFieldMenu(TItemField::Note);
    dialog.pmWORK->mnuAppend->trigger();
    EXPECT_EQ(dialog.cNotes->toPlainText(), QStringLiteral("note Заголовок"));

    dialog.PopupFieldMenu(TItemField::Password);
    dialog.pmWORK->mnuPaste->trigger();
    EXPECT_EQ(dialog.cPassword->text(), QStringLiteral("Заголовок"));

    // An empty clipboard changes nothing.
    QApplication::clipboard()->clear();
    // The menu still aims at the password field from the last PopupFieldMenu, so it need not be
    // opened again.
    dialog.pmWORK->mnuPaste->trigger();
    EXPECT_EQ(dialog.cPassword->text(), QStringLiteral("Заголовок"));
    EXPECT_TRUE(log.notices.isEmpty());
}

TEST_F(FrmItemFieldMenu, CaseChangesGoThroughTheSystemCodePage)
{
    ASSERT_TRUE(SetSystemCodePage("windows-1252"));
    dialog.PopupFieldMenu(TItemField::Keywords);
    // Set after the menu was opened: the entry has to work on the text present when it is
    // triggered, not on a copy taken at opening.
    dialog.cKeywords->setPlainText(QStringLiteral("Café Ж"));
    dialog.pmWORK->mnuUppercase->trigger();
    const QString upper = dialog.cKeywords->toPlainText();
    // Only the start is compared, which leaves open what stands in for the lost letter.
    EXPECT_TRUE(upper.startsWith(QStringLiteral("CAFÉ "))) << upper.toStdString();
    EXPECT_FALSE(upper.contains(QStringLiteral("Ж"))); // not in the code page: lost
    dialog.pmWORK->mnuLowercase->trigger();
    EXPECT_TRUE(dialog.cKeywords->toPlainText().startsWith(QStringLiteral("café ")));
}

// An entry "--> X" writes the text as bytes in X and reads those bytes back in the system code
// page. With UTF-8 set, "Ã©" becomes the Latin-1 bytes C3 A9, which read as UTF-8 are "é".
TEST_F(FrmItemFieldMenu, EncodingEntriesRereadTheTextOrLeaveItOnError)
{
    ASSERT_TRUE(SetSystemCodePage("UTF-8"));
    QAction* toLatin1 = FindEntry(dialog.pmWORK, QStringLiteral("--> Iso8859_1  "));
    QAction* toAscii = FindEntry(dialog.pmWORK, QStringLiteral("--> US_ASCII"));
    QAction* fromKoi8 = FindEntry(dialog.pmWORK, QStringLiteral("KOI8 -->"));
    // The actions are dereferenced below, so a caption that is not found has to end the test here.
    ASSERT_TRUE(toLatin1 && toAscii && fromKoi8);
    EXPECT_NE(FindEntry(dialog.pmWORK, QStringLiteral("Iso8859_15 -->")), nullptr);

    // Text that was UTF-8 read as Latin-1 comes right again.
    dialog.PopupFieldMenu(TItemField::Information);
    dialog.cDescription->setPlainText(QStringLiteral("cafÃ©"));
    toLatin1->trigger();
    EXPECT_EQ(dialog.cDescription->toPlainText(), QStringLiteral("café"));
    EXPECT_TRUE(log.notices.isEmpty());

    // "é" has no ASCII form, so the conversion fails as a whole: the field keeps its text and one
    // notice is sent for 4 seconds.
    toAscii->trigger();
    EXPECT_EQ(dialog.cDescription->toPlainText(), QStringLiteral("café"));
    ASSERT_EQ(log.notices.size(), 1);
    EXPECT_EQ(log.notices[0].title, QStringLiteral("Error"));
    EXPECT_EQ(log.notices[0].seconds, 4);
    EXPECT_FALSE(log.notices[0].text.isEmpty());

    dialog.PopupFieldMenu(TItemField::Login);
    dialog.cLogin->setText(QStringLiteral("abc"));
    // Plain ASCII letters have the same bytes in KOI8 and UTF-8, so a successful conversion leaves
    // "abc" as it was.
    fromKoi8->trigger();
    EXPECT_EQ(dialog.cLogin->text(), QStringLiteral("abc"));
}

TEST_F(FrmItemFieldMenu, OpeningTheAddressFollowsTheBrowserChoice)
{
    dialog.PopupFieldMenu(TItemField::URL);
    // The internal browser is not reachable from the dialog: nothing happens.
    dialog.cURL->setText(QStringLiteral("http://example.com/"));
    dialog.cBrowser->setCurrentIndex(2);
    dialog.pmWORK->mnuOpenURL->trigger();
    EXPECT_TRUE(log.notices.isEmpty());

    // An address that would read as a program option is refused with a notice.
    for (int browser : {0, 1}) {
        // Cleared in each round so that the single notice counted below belongs to this browser
        // choice.
        log.notices.clear();
        dialog.cBrowser->setCurrentIndex(browser);
        dialog.cURL->setText(QStringLiteral("--help"));
        dialog.pmWORK->mnuOpenURL->trigger();
        ASSERT_EQ(log.notices.size(), 1) << browser;
        EXPECT_EQ(log.notices[0].title, QStringLiteral("Error"));
        // The refused address stays in the field, where the user can correct it.
        EXPECT_EQ(dialog.cURL->text(), QStringLiteral("--help"));
    }
}

} // namespace

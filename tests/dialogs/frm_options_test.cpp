/*
 * Exercises the preferences dialog through its public widgets, with no window ever shown. One
 * group of steps walks the page tree and the rule that greys out fields. Another passes a TOptions
 * through SetValues and TakeValues and compares what comes back. The last swaps the desktop's
 * folder dialog for a lambda and follows a chosen folder into the language list. Each test builds
 * its own dialog, so no widget state passes from one test to the next.
 */
#include "settings/ui/frm_options.h"

#include "dialogs/folder_chooser.h"
#include "settings/options.h"
#include "support/isolated_home.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Reads the Base colour of the Active group whatever state the widget is in. A disabled field
// would otherwise be looked up in the Disabled group, and the comparison would depend on the style
// instead of on what the dialog put in the palette.
QColor background(const QWidget* field)
{
    return field->palette().color(QPalette::Active, QPalette::Base);
}

TEST(FrmOptionsTest, TreeChoosesAmongSixTitledPages)
{
    TfrmOptions dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferences"));
    const QStringList titles = {"General", "Interface", "System Tray", "Advanced", "Connections",
                                "Directories (Languages)"};
    // Both counts are asserted, not just expected, because the loop indexes the tree and the
    // headers by the same number. With fewer tree items topLevelItem(i) would return null and the
    // test would crash instead of failing.
    ASSERT_EQ(dialog.ctvOptions->topLevelItemCount(), titles.size());
    ASSERT_EQ(dialog.pageHeaders.size(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(dialog.ctvOptions->topLevelItem(i)->text(0), titles[i]);
        EXPECT_EQ(dialog.pageHeaders[i]->text(), titles[i]);
    }
    EXPECT_EQ(dialog.CurrentPage(), 0);
    // Selecting the tree item is the sole action here, so the page has to follow from the tree's
    // change of current item. Item 4 is "Connections", and the ancestor test below shows that page
    // 4 really holds the proxy fields and not just the right number.
    dialog.ctvOptions->setCurrentItem(dialog.ctvOptions->topLevelItem(4));
    EXPECT_EQ(dialog.CurrentPage(), 4);
    EXPECT_TRUE(dialog.pages->currentWidget()->isAncestorOf(dialog.cProxyServer));

    EXPECT_EQ(dialog.cmdSave->text(), QStringLiteral("Save"));
    EXPECT_EQ(dialog.cRunStart->text(), QStringLiteral("Run at Windows start")) << "the key's own text without a file";
    EXPECT_EQ(dialog.cProxyPassword->echoMode(), QLineEdit::Password);
    // The style hint gives the mask character as a character code. It is asked with the field
    // itself as the widget, so a style set on that field alone is seen too.
    EXPECT_EQ(dialog.cProxyPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                        dialog.cProxyPassword),
              '*');
}

TEST(FrmOptionsTest, EnablingRuleFollowsTheProxyAndAutoSaveBoxes)
{
    // The first three columns are the boxes, the last three the expected state of the fields. The
    // login fields need both proxy and login: row two has login ticked with the proxy off, and
    // they stay off. The minutes field follows autoSave alone.
    const struct {
        bool proxy, login, autoSave;
        bool serverOn, loginOn, minutesOn;
    } cases[] = {
        {false, false, false, false, false, false},
        {false, true, true, false, false, true},
        {true, false, true, true, false, true},
        {true, true, false, true, true, false},
    };
    TfrmOptions dialog;
    // This is the application's default palette for that class of widget, not the field's own. The
    // dialog recolours its fields, so a palette copied from the field could already hold the
    // changed colour.
    const QPalette standard = QApplication::palette(dialog.cProxyServer);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.proxy << c.login << c.autoSave);
        // Clicked as a user clicks, in an order that passes through other states.
        dialog.cProxyAuthentication->setChecked(c.login);
        // The same dialog serves every row, so each row starts from the boxes the previous one
        // left. Going from row two to row three, login is unticked while the proxy is still off,
        // and then the proxy is ticked. The final state must depend on the boxes and not on the
        // path to it.
        dialog.cProxyEnable->setChecked(c.proxy);
        dialog.cAutoSave->setChecked(c.autoSave);
        EXPECT_EQ(dialog.cProxyServer->isEnabled(), c.serverOn);
        EXPECT_EQ(dialog.cProxyPort->isEnabled(), c.serverOn);
        EXPECT_EQ(dialog.cProxyAuthentication->isEnabled(), c.proxy);
        EXPECT_EQ(dialog.cBasicAuthentication->isEnabled(), c.proxy);
        EXPECT_EQ(dialog.cProxyUsername->isEnabled(), c.loginOn);
        EXPECT_EQ(dialog.cProxyPassword->isEnabled(), c.loginOn);
        EXPECT_EQ(dialog.cAutoSaveMin->isEnabled(), c.minutesOn);
        // An enabled field shows the normal Base colour, and a disabled one takes the Button
        // colour in the same role.
        const auto colourOf = [&](bool on) {
            return standard.color(QPalette::Active, on ? QPalette::Base : QPalette::Button);
        };
        EXPECT_EQ(background(dialog.cProxyServer), colourOf(c.serverOn));
        EXPECT_EQ(background(dialog.cProxyPassword), colourOf(c.loginOn));
        EXPECT_EQ(background(dialog.cAutoSaveMin), colourOf(c.minutesOn));
    }
}

TEST(FrmOptionsTest, ValuesGoInAndComeBackUnchanged)
{
    TOptions set;
    set.RunAtStart = true;
    set.StartPrgMin = true;
    set.AutoMiniOnOpen = false;
    set.OpenOneClick = true;
    set.ConfirmExit = false;
    set.ConfirmDelete = false;
    set.RememberCursor = false;
    set.ShowCatHeader = false;
    set.ShowCatInfo = true;
    set.ShowBkmHeader = false;
    set.ShowBkmInfo = true;
    set.ShowCategory = false;
    set.DisplayTrayIcon = false;
    set.MinimizeToTray = false;
    set.AutoSave = false;
    set.ModernMenus = false;
    set.ShowGrids = false;
    set.CreateBakup = false;
    set.AlwaysSaveOnExit = false;
    set.ShowItemCount = false;
    set.UpdateTitle = false;
    set.UpdateProperties = false;
    set.IntAutoSave = 45;
    set.OnlyOneInstanse = false;
    set.WatchClipboard = false;
    set.ProxyEnable = true;
    // The outer spaces are part of the value: trimming in the dialog would make the comparison
    // below fail.
    set.ProxyServer = QStringLiteral(" proxy.example ");
    set.ProxyPort = 3128;
    set.ProxyAuthentication = true;
    set.ProxyUsername = QStringLiteral("анна");
    set.ProxyPassword = QStringLiteral("p*ss word");
    set.BasicAuthentication = true;
    set.CheckRequests = 300;
    set.CheckRequestsPerHost = 2;
    set.CheckDeadline = 900;
    // Neither this folder nor the language file named below has to exist. The dialog must hand
    // paths back as text, including the trailing slash.
    set.tmpFolder = QStringLiteral("/no/such/templates/");
    set.icoFolder = QStringLiteral("icons typed");
    set.lngFolder = QString();
    set.lngFile = QStringLiteral("names no file.lng");
    set.ListFont = TFontData{QStringLiteral("DejaVu Serif"), 13, 0x0000FF, 204, true, false, true, false};

    TfrmOptions dialog;
    dialog.SetValues(set);
    // A field that TakeValues leaves out keeps its TOptions default here, so the omission shows up
    // when the value set above differs from that default.
    TOptions back;
    // The setting under test is an empty folder, which a default TOptions might hold already.
    // Putting text here first proves that TakeValues writes the empty value.
    back.lngFolder = QStringLiteral("not taken");
    dialog.TakeValues(back);
    // Everything the dialog edits, compared at once: a field wired to the wrong control
    // or left out shows here.
    const auto same = [](const TOptions& a, const TOptions& b) {
        // Two tuples of references are compared member by member, so both lists must name the same
        // fields in the same order. A new option needs a line in TOptions above and an entry in
        // both lists. A null QString equals an empty one, so lngFolder matches whichever of the
        // two comes back.
        return std::tie(a.RunAtStart, a.StartPrgMin, a.AutoMiniOnOpen, a.OpenOneClick, a.ConfirmExit, a.ConfirmDelete,
                        a.RememberCursor, a.ShowCatHeader, a.ShowCatInfo, a.ShowBkmHeader, a.ShowBkmInfo,
                        a.ShowCategory, a.DisplayTrayIcon, a.MinimizeToTray, a.AutoSave, a.ModernMenus, a.ShowGrids,
                        a.CreateBakup, a.AlwaysSaveOnExit, a.ShowItemCount, a.UpdateTitle, a.UpdateProperties,
                        a.IntAutoSave, a.OnlyOneInstanse, a.WatchClipboard, a.ProxyEnable, a.ProxyServer, a.ProxyPort,
                        a.ProxyAuthentication, a.ProxyUsername, a.ProxyPassword, a.BasicAuthentication,
                        a.CheckRequests, a.CheckRequestsPerHost, a.CheckDeadline, a.tmpFolder, a.icoFolder,
                        a.lngFolder, a.lngFile, a.ListFont)
            == std::tie(b.RunAtStart, b.StartPrgMin, b.AutoMiniOnOpen, b.OpenOneClick, b.ConfirmExit, b.ConfirmDelete,
                        b.RememberCursor, b.ShowCatHeader, b.ShowCatInfo, b.ShowBkmHeader, b.ShowBkmInfo,
                        b.ShowCategory, b.DisplayTrayIcon, b.MinimizeToTray, b.AutoSave, b.ModernMenus, b.ShowGrids,
                        b.CreateBakup, b.AlwaysSaveOnExit, b.ShowItemCount, b.UpdateTitle, b.UpdateProperties,
                        b.IntAutoSave, b.OnlyOneInstanse, b.WatchClipboard, b.ProxyEnable, b.ProxyServer, b.ProxyPort,
                        b.ProxyAuthentication, b.ProxyUsername, b.ProxyPassword, b.BasicAuthentication,
                        b.CheckRequests, b.CheckRequestsPerHost, b.CheckDeadline, b.tmpFolder, b.icoFolder,
                        b.lngFolder, b.lngFile, b.ListFont);
    };
    EXPECT_TRUE(same(back, set));
    // The sample label must already wear the loaded font, without the user having opened a font
    // dialog.
    EXPECT_EQ(dialog.pSampleFont->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(dialog.pSampleFont->font().pointSize(), 13);
    // The loaded values leave the enabling rule consistent.
    EXPECT_TRUE(dialog.cProxyPassword->isEnabled());
    EXPECT_FALSE(dialog.cAutoSaveMin->isEnabled());

    // Values beyond a field's range come back as its nearest bound.
    set.IntAutoSave = 0;
    set.ProxyPort = 70000;
    // The same dialog is loaded a second time, and back still holds 45 and 3128 from the first
    // round. The bounds 1 and 65535 can therefore appear only if both fields were loaded and read
    // again.
    dialog.SetValues(set);
    dialog.TakeValues(back);
    EXPECT_EQ(back.IntAutoSave, 1);
    EXPECT_EQ(back.ProxyPort, 65535);
}

TEST(FrmOptionsTest, ChoosingALanguageFolderListsItsLanguageFiles)
{
    const QString root = lhtest::currentHome().root();
    const QString other = root + QStringLiteral("/other langs");
    // A directory whose name ends in .lng is a decoy: a listing that matched names without looking
    // at the entry type would include it.
    ASSERT_TRUE(QDir().mkpath(other + QStringLiteral("/folder.lng")));
    for (const char* name : {"b.lng", "A.LNG", "notes.txt"}) {
        QFile file(other + '/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString empty = root + QStringLiteral("/empty");
    ASSERT_TRUE(QDir().mkpath(empty));

    TOptions set;
    set.lngFolder = empty + '/';
    set.lngFile = QStringLiteral("default.lng");
    TfrmOptions dialog;
    dialog.SetValues(set);
    EXPECT_EQ(dialog.cLanguage->count(), 0) << "a folder without language files gives an empty list";
    // The language box must accept text that is not among its items, since here it has no items at
    // all.
    EXPECT_EQ(dialog.cLanguage->currentText(), QStringLiteral("default.lng")) << "the setting stays as typed";

    // The folder button asks the desktop's folder dialog, starting at the field's folder.
    QString askedAt;
    // Stands in for the folder dialog, which would otherwise wait for a user. The lambda holds
    // askedAt and other by reference, so both are declared before it, and the override has to be
    // alive when the button is clicked.
    TFolderChooserOverride chooser([&](const QString&, const QString& start) {
        askedAt = start;
        return other;
    });
    // The button is reached by its object name. Renaming it in the dialog makes findChild return
    // null, and this line then crashes.
    dialog.findChild<QToolButton*>(QStringLiteral("cFldLanguageBrowse"))->click();
    EXPECT_EQ(askedAt, empty + '/');
    // The field takes the folder as the chooser returned it, with no slash added, although the
    // earlier setting ended in one.
    EXPECT_EQ(dialog.cFldLanguage->text(), other);
    QStringList listed;
    for (int i = 0; i < dialog.cLanguage->count(); ++i)
        listed << dialog.cLanguage->itemText(i);
    // The files were created as b.lng, A.LNG, so this order comes from sorting and not from
    // creation. The text file and the decoy directory are absent.
    EXPECT_EQ(listed, (QStringList{"A.LNG", "b.lng"})) << "files only, any case of the extension";
    EXPECT_TRUE(dialog.cLanguage->currentText().isEmpty()) << "a new folder empties the language name";
}

} // namespace

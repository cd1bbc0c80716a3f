#include "dialogs/frm_item.h"

#include "settings/my_strings.h"
#include "store/my_bookmark_item.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

const QString kShippedFolder = QStringLiteral(LH_SOURCE_DIR "/resources/languages/");

struct TLanguageCase {
    const char* file;
    const char* newBrowserWindow;
};
const TLanguageCase kLanguages[] = {{"default.lng", "New browser window"},
                                    {"german.lng", "Neues Browserfenster"},
                                    {"russian.lng", "Новое окно браузера"}};

class FrmItemLanguages : public testing::TestWithParam<TLanguageCase> {
protected:
    void SetUp() override { LoadLanguage(kShippedFolder + QString::fromLatin1(GetParam().file)); }
    void TearDown() override { MyStrings().ResetToDefaults(); }
};

// True when the line shows its whole text: with the cursor at the end, the first character
// is still at the left edge (a line too narrow scrolls its start out of sight).
bool ShowsWholeText(QLineEdit* edit)
{
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
    return edit->cursorPositionAt(QPoint(4, edit->height() / 2)) == 0;
}

TEST_P(FrmItemLanguages, EveryCaptionAndReadOnlyFieldShowsItsWholeText)
{
    TfrmItem dialog;
    TMyBookmarkItem item;
    item.RootType = 1;
    item.Visits = 1234567;
    item.Size = 987654321;
    item.SizeAgo = 987654320;
    item.SiteStatus = 404;
    dialog.LoadFromRecord(item);
    // Dates as a long system format writes them.
    for (QLineEdit* date : {dialog.cCreated, dialog.cModified, dialog.cVisited, dialog.cVisitedAgo})
        date->setText(QStringLiteral("5 Dec 2026 14:07:00"));
    dialog.show();
    QApplication::processEvents();

    for (QLineEdit* field : dialog.gbAdditional->findChildren<QLineEdit*>()) {
        if (field->isVisible()) {
            EXPECT_TRUE(ShowsWholeText(field)) << field->objectName().toStdString() << ": " << field->text().toStdString();
        }
    }
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
    // Still fits a small screen.
    EXPECT_LE(dialog.width(), 1024);
}

// Choice 1 opens a new window of the desktop's browser, in the words of the language.
TEST_P(FrmItemLanguages, BrowserChoiceOneIsANewBrowserWindow)
{
    TfrmItem dialog;
    EXPECT_EQ(dialog.cBrowser->itemText(1), QString::fromUtf8(GetParam().newBrowserWindow));
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, FrmItemLanguages, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<TLanguageCase>& info) {
                             return QString::fromLatin1(info.param.file).section('.', 0, 0).toStdString();
                         });

} // namespace

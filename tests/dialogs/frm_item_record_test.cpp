/*
 * Checks the way of a record through the dialog: LoadFromRecord or PrepareNew fills the widgets,
 * and StoreToRecord reads them back into a record. The widgets hold the values in between, so a
 * test can change one and store again. The second argument of StoreToRecord is true for adding and
 * false for editing, and decides whether the rating is taken. Results go mostly into a fresh
 * record, so that a value found there must have come from the dialog.
 */
#include "dialogs/frm_item.h"

#include "dialogs/frm_item_fixture.h"

#include "store/my_bookmark_item.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The values differ from field to field, so that two mixed-up fields, such as Size and SizeAgo or
// two of the dates, show up in a comparison. The long dash and the line break check that texts
// come back unchanged.
TMyBookmarkItem SampleRecord()
{
    TMyBookmarkItem item;
    item.ID = 17;
    item.RootType = 1;
    item.RootID = 3;
    item.Title = QStringLiteral("Example — Startseite");
    item.URL = QStringLiteral("http://example.com/");
    item.Note = QStringLiteral("first line\nsecond line");
    item.Keywords = QStringLiteral("alpha, beta");
    item.Description = QStringLiteral("A description");
    item.Login = QStringLiteral("me");
    item.Password = QStringLiteral("s3cret");
    item.Browser = QStringLiteral("2");
    item.Rating = 4;
    item.Visits = 9;
    item.SiteStatus = 404;
    item.Size = 1234;
    item.SizeAgo = 99;
    item.Created = 45000.25;
    item.Modified = 45001.5;
    item.Visited = 45002.75;
    item.VisitedAgo = 45000.5;
    item.CanOpen = true;
    item.HotSite = true;
    item.UseProxy = false;
    return item;
}

TEST(FrmItemRecord, TheAddressFieldHasTheFocusWhenTheDialogOpens)
{
    TfrmItem dialog;
    dialog.PrepareNew();
    dialog.show();
    // The window system activates a window some time after show(), and until then the application
    // has no focus widget to compare.
    ASSERT_TRUE(lhtest::WaitUntil([&] { return dialog.isActiveWindow(); }));
    EXPECT_EQ(QApplication::focusWidget(), dialog.cURL);
}

TEST(FrmItemRecord, EditingShowsEveryFieldAndStoresTheEditableOnesBack)
{
    const TMyBookmarkItem original = SampleRecord();
    TfrmItem dialog;
    dialog.LoadFromRecord(original);

    EXPECT_EQ(dialog.cNotes->toPlainText(), original.Note);
    EXPECT_EQ(dialog.cBrowser->currentIndex(), 2);
    // A rating is shown as its number followed by that many stars.
    EXPECT_EQ(dialog.cRating->currentText(), QStringLiteral("4 ****"));
    // One status fills two fields: its meaning in words here and the bare number in cStatusCode,
    // from which it is read back.
    EXPECT_EQ(dialog.cSiteStatus->text(), QStringLiteral("Not Found"));
    EXPECT_EQ(dialog.cStatusCode->text(), QStringLiteral("404"));
    EXPECT_EQ(dialog.cVisits->text(), QStringLiteral("9"));
    EXPECT_EQ(dialog.cVisited->text(), TfrmItem::DateText(original.Visited));
    EXPECT_EQ(dialog.cVisitedAgo->text(), TfrmItem::DateText(original.VisitedAgo));
    EXPECT_EQ(dialog.cSrcSizeAgo->text(), QStringLiteral("99"));
    EXPECT_EQ(dialog.cPassword->echoMode(), QLineEdit::Password);

    TMyBookmarkItem stored;
    dialog.StoreToRecord(stored, false);
    EXPECT_EQ(stored.Title, original.Title);
    EXPECT_EQ(stored.URL, original.URL);
    EXPECT_EQ(stored.Note, original.Note);
    EXPECT_EQ(stored.Keywords, original.Keywords);
    EXPECT_EQ(stored.Description, original.Description);
    EXPECT_EQ(stored.Login, original.Login);
    EXPECT_EQ(stored.Password, original.Password);
    EXPECT_EQ(stored.Browser, QStringLiteral("2"));
    EXPECT_EQ(stored.Rating, 4);
    EXPECT_EQ(stored.SiteStatus, 404);
    EXPECT_EQ(stored.Size, 1234);
    EXPECT_EQ(stored.SizeAgo, 99);
    EXPECT_EQ(stored.CanOpen, original.CanOpen);
    EXPECT_EQ(stored.HotSite, original.HotSite);
    EXPECT_EQ(stored.UseProxy, original.UseProxy);
    // Identity, visits and dates belong to the caller.
    EXPECT_EQ(stored.ID, 0);
    // The dialog shows 9 visits but does not hand them back, so a caller that stores into a fresh
    // record has to fill these fields itself.
    EXPECT_EQ(stored.Visits, 0);
    EXPECT_EQ(stored.Visited, 0.0);

    // Adding never takes the rating.
    TMyBookmarkItem added;
    // The dialog still shows rating 4 from the record loaded above, so the 0 comes from the adding
    // flag alone.
    dialog.StoreToRecord(added, true);
    EXPECT_EQ(added.Rating, 0);
}

// The three low bits of the mask run through all eight combinations, which would reveal flags that
// are swapped or tied together. Mask 5 sets CanOpen and HotSite but not UseProxy, so cCanOpen is
// unchecked while cUseProxy and cHotSite are checked.
TEST(FrmItemRecord, TheNegatedBoxesShowAndStoreTheOppositeOfTheirFlags)
{
    for (int mask = 0; mask < 8; ++mask) {
        TMyBookmarkItem item;
        item.CanOpen = mask & 1;
        item.UseProxy = mask & 2;
        item.HotSite = mask & 4;
        // A new dialog for each mask, so no box keeps its state from the round before.
        TfrmItem dialog;
        dialog.LoadFromRecord(item);
        EXPECT_EQ(dialog.cCanOpen->isChecked(), !item.CanOpen) << mask;
        EXPECT_EQ(dialog.cUseProxy->isChecked(), !item.UseProxy) << mask;
        EXPECT_EQ(dialog.cHotSite->isChecked(), item.HotSite) << mask;
        TMyBookmarkItem back;
        dialog.StoreToRecord(back, false);
        EXPECT_EQ(back.CanOpen, item.CanOpen) << mask;
        EXPECT_EQ(back.UseProxy, item.UseProxy) << mask;
        EXPECT_EQ(back.HotSite, item.HotSite) << mask;
    }
}

TEST(FrmItemRecord, ANewBookmarkStartsUnknownUnvisitedAndOpenable)
{
    TfrmItem dialog;
    dialog.PrepareNew();
    EXPECT_EQ(dialog.cSiteStatus->text(), QStringLiteral("Unknown Response"));
    EXPECT_EQ(dialog.cVisits->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.cSrcSize->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.cSrcSizeAgo->text(), QStringLiteral("0"));
    EXPECT_FALSE(dialog.cCreated->text().isEmpty());
    // A new bookmark has no earlier visit, so its creation date is shown there.
    EXPECT_EQ(dialog.cVisitedAgo->text(), dialog.cCreated->text());
    EXPECT_FALSE(dialog.pcMain->isTabVisible(dialog.pcMain->indexOf(dialog.tsSources)));

    TMyBookmarkItem item;
    dialog.StoreToRecord(item, true);
    // -1 is the stored form of the unknown status shown above as text.
    EXPECT_EQ(item.SiteStatus, -1);
    // True because the box is negated and starts unchecked. Checking it further down turns the
    // flag to false.
    EXPECT_TRUE(item.CanOpen);
    EXPECT_TRUE(item.UseProxy);
    EXPECT_FALSE(item.HotSite);
    // The browser choice is stored as text, not as a number.
    EXPECT_EQ(item.Browser, QStringLiteral("0"));
    EXPECT_EQ(item.Size, 0);

    dialog.cCanOpen->setChecked(true);
    dialog.StoreToRecord(item, true);
    EXPECT_FALSE(item.CanOpen);
}

// Each row tests two directions. Browser and rating are loaded from a record, and a value that
// names no entry, such as "web", "7", -3 or 6, selects entry 0. Size and status are typed into
// their fields and stored, and what cannot be read as a number becomes -1.
TEST(FrmItemRecord, TextsThatAreNoNumbersReadBackSafely)
{
    struct Case {
        const char* browser;
        int browserIndex;
        qint32 rating;
        int ratingIndex;
        const char* size;
        qint32 storedSize;
        const char* status;
        qint32 storedStatus;
    };
    // Spaces around a number are ignored, but "12 kb" is rejected as a whole and not read as 12.
    // "301.9" loses its fraction, "1e12" is too large for 32 bits and gives -1, and a negative
    // size such as "-5" is kept.
    const Case cases[] = {
        {"1", 1, 5, 5, " 42 ", 42, "200", 200},
        {"web", 0, 0, 0, "", -1, "301.9", 301},
        {"", 0, -3, 0, "12 kb", -1, "", -1},
        {"7", 0, 6, 0, "-5", -5, "1e12", -1},
    };
    for (const Case& c : cases) {
        TMyBookmarkItem item;
        item.Browser = QString::fromLatin1(c.browser);
        item.Rating = c.rating;
        TfrmItem dialog;
        dialog.LoadFromRecord(item);
        EXPECT_EQ(dialog.cBrowser->currentIndex(), c.browserIndex) << c.browser;
        EXPECT_EQ(dialog.cRating->currentIndex(), c.ratingIndex) << c.rating;

        // Typed into the widgets because the record's number fields could not hold such texts.
        dialog.cSrcSize->setText(QString::fromLatin1(c.size));
        dialog.cStatusCode->setText(QString::fromLatin1(c.status));
        TMyBookmarkItem back;
        dialog.StoreToRecord(back, false);
        EXPECT_EQ(back.Size, c.storedSize) << c.size;
        EXPECT_EQ(back.SiteStatus, c.storedStatus) << c.status;
        // What is stored is the selected index and not the loaded text, so "web" comes back as
        // "0".
        EXPECT_EQ(back.Browser, QString::number(c.browserIndex));
    }
}

} // namespace

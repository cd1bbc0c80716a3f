/*
 * Edits one bookmark: LoadFromRecord copies a record into the controls, or PrepareNew sets the
 * starting values, and StoreToRecord writes the edited fields back. In between, the controls
 * themselves hold the state, including the status code and sizes, which are kept as text.
 * FieldText, SetFieldText and FieldButton give the shared field menu one way to reach seven
 * different fields. A page fetch may be running meanwhile, so each way out of the dialog deals
 * with it first.
 */
#include "dialogs/frm_item.h"

#include "dialogs/frm_item_field_menu.h"
#include "dialogs/frm_item_values.h"
#include "settings/my_strings.h"
#include "store/my_bookmark_item.h"
#include "system/status_text.h"
#include "system/text_helpers.h"
#include "web/page_fetch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// A list index from a record's number; out-of-range values show the first item.
int IndexInRange(int value, const QComboBox* list)
{
    // In a list of five, 4 is kept while 5 and -1 give 0.
    return value >= 0 && value < list->count() ? value : 0;
}

} // namespace

TfrmItem::TfrmItem(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmItem"));
    BuildControls();
    ApplyCaptions();
    ConnectCommands();
    cStatusCode->setText(QStringLiteral("-1"));
    // The address is what the user came to type; the page tabs would take the first focus.
    cURL->setFocus();
}

// Covers a dialog that is deleted during a fetch without having been accepted, rejected or closed.
TfrmItem::~TfrmItem()
{
    AbortFetch();
}

void TfrmItem::SetNotice(TNotice notice)
{
    FNotice = std::move(notice);
}

void TfrmItem::SetModernMenus(bool on)
{
    pmWORK->SetModernStyle(on);
}

// For display only: StoreToRecord does not read the dates back, so the system's short format may
// drop detail without harming the record.
QString TfrmItem::DateText(TDateTime value)
{
    return QLocale::system().toString(DateTimeToQt(value), QLocale::ShortFormat);
}

void TfrmItem::PrepareNew()
{
    // Taken once, so all four date fields show the same moment.
    const QString now = DateText(Now());
    cStatusCode->setText(QStringLiteral("-1"));
    cSiteStatus->setText(StatusText(-1));
    cVisits->setText(QStringLiteral("0"));
    for (QLineEdit* date : {cCreated, cModified, cVisited, cVisitedAgo})
        date->setText(now);
    // This box is the reverse of the record's CanOpen, so unticked means the new bookmark can be
    // opened.
    cCanOpen->setChecked(false);
    cSrcSize->setText(QStringLiteral("0"));
    cSrcSizeAgo->setText(QStringLiteral("0"));
}

void TfrmItem::LoadFromRecord(const TMyBookmarkItem& item)
{
    cTitle->setText(item.Title);
    cURL->setText(item.URL);
    cNotes->setPlainText(item.Note);
    cKeywords->setPlainText(item.Keywords);
    cDescription->setPlainText(item.Description);
    cLogin->setText(item.Login);
    cPassword->setText(item.Password);
    // The record keeps the browser as text. " 2 " selects index 2, while blank or non-numeric text
    // selects the first entry.
    bool isNumber = false;
    const int browser = item.Browser.trimmed().toInt(&isNumber);
    cBrowser->setCurrentIndex(isNumber ? IndexInRange(browser, cBrowser) : 0);
    cRating->setCurrentIndex(IndexInRange(item.Rating, cRating));
    // CanOpen and UseProxy are shown reversed and reversed again in StoreToRecord; changing one
    // side alone would flip the value at each save.
    cCanOpen->setChecked(!item.CanOpen);
    cHotSite->setChecked(item.HotSite);
    cUseProxy->setChecked(!item.UseProxy);
    cVisits->setText(QString::number(item.Visits));
    cCreated->setText(DateText(item.Created));
    cModified->setText(DateText(item.Modified));
    cVisited->setText(DateText(item.Visited));
    cVisitedAgo->setText(DateText(item.VisitedAgo));
    cSrcSize->setText(QString::number(item.Size));
    cSrcSizeAgo->setText(QString::number(item.SizeAgo));
    cStatusCode->setText(QString::number(item.SiteStatus));
    cSiteStatus->setText(StatusText(item.SiteStatus));
}

// Leaves Visits and the four dates alone, although LoadFromRecord shows them; the record keeps
// what it held, and updating them is up to the caller.
void TfrmItem::StoreToRecord(TMyBookmarkItem& item, bool adding) const
{
    item.Title = DropControlCharacters(cTitle->text());
    item.URL = DropControlCharacters(cURL->text());
    item.Note = DropControlCharacters(cNotes->toPlainText());
    item.Keywords = DropControlCharacters(cKeywords->toPlainText());
    item.Description = DropControlCharacters(cDescription->toPlainText());
    item.Login = DropControlCharacters(cLogin->text());
    item.Password = DropControlCharacters(cPassword->text());
    // Stores the index on show. A record with browser 9 in a list of three was displayed as entry
    // 0 and is therefore saved as "0".
    item.Browser = QString::number(cBrowser->currentIndex());
    // A new bookmark starts with rating 0, whatever the box shows.
    item.Rating = adding ? 0 : cRating->currentIndex();
    item.CanOpen = !cCanOpen->isChecked();
    item.HotSite = cHotSite->isChecked();
    item.UseProxy = !cUseProxy->isChecked();
    item.SiteStatus = TruncatedStatusCode(cStatusCode->text());
    item.Size = NumberOrMinusOne(cSrcSize->text());
    item.SizeAgo = NumberOrMinusOne(cSrcSizeAgo->text());
}

// A new TItemField value needs a case here, in SetFieldText and in FieldButton. Without a default
// label, compilers can warn about a forgotten one.
QString TfrmItem::FieldText(TItemField field) const
{
    switch (field) {
    case TItemField::Title: return cTitle->text();
    case TItemField::URL: return cURL->text();
    case TItemField::Note: return cNotes->toPlainText();
    case TItemField::Keywords: return cKeywords->toPlainText();
    case TItemField::Information: return cDescription->toPlainText();
    case TItemField::Login: return cLogin->text();
    case TItemField::Password: return cPassword->text();
    }
    return {};
}

// Replaces the whole text, which in Qt also resets the field's undo history.
void TfrmItem::SetFieldText(TItemField field, const QString& text)
{
    switch (field) {
    case TItemField::Title: cTitle->setText(text); break;
    case TItemField::URL: cURL->setText(text); break;
    case TItemField::Note: cNotes->setPlainText(text); break;
    case TItemField::Keywords: cKeywords->setPlainText(text); break;
    case TItemField::Information: cDescription->setPlainText(text); break;
    case TItemField::Login: cLogin->setText(text); break;
    case TItemField::Password: cPassword->setText(text); break;
    }
}

// The button names do not follow the fields: cmdDesc belongs to Note, and cmdInfo to Information,
// whose text is in cDescription.
QToolButton* TfrmItem::FieldButton(TItemField field) const
{
    switch (field) {
    case TItemField::Title: return cmdTitle;
    case TItemField::URL: return cmdURL;
    case TItemField::Note: return cmdDesc;
    case TItemField::Keywords: return cmdKeys;
    case TItemField::Information: return cmdInfo;
    case TItemField::Login: return SpeedButton3;
    case TItemField::Password: return SpeedButton4;
    }
    return cmdTitle;
}

void TfrmItem::PopupFieldMenu(TItemField field)
{
    // popup() returns before an entry is chosen, so the field is recorded first for the command
    // that may follow.
    FTargetField = field;
    pmWORK->SetUrlEntriesVisible(field == TItemField::URL);
    // Top-left corner one button-width left of the button's own.
    const QToolButton* button = FieldButton(field);
    pmWORK->popup(button->mapToGlobal(QPoint(-button->width(), 0)));
}

QString TfrmItem::StatusBarText() const
{
    return lStatusPanel->text();
}

void TfrmItem::ShowStatus(const QString& text)
{
    lStatusPanel->setText(text);
    lStatusPanel->setToolTip(text);
}

void TfrmItem::ShowError(const QString& message)
{
    // Without a notice handler the message is dropped, so SetNotice has to be called before errors
    // can be seen.
    if (FNotice)
        FNotice(StateText("Error"), message, 4);
}

void TfrmItem::accept()
{
    // Saving keeps what the fields show now; a fetch still running is dropped.
    AbortFetch();
    QDialog::accept();
}

void TfrmItem::reject()
{
    // The first Cancel (or Escape) only stops a running fetch.
    if (FFetching) {
        AbortFetch();
        ShowStatus(QStringLiteral("Cancelled"));
        // The dialog stays open with its fields intact; the next Cancel finds no fetch and closes
        // it.
        return;
    }
    QDialog::reject();
}

void TfrmItem::closeEvent(QCloseEvent* event)
{
    // Must come before the base call: QDialog answers a close by calling reject(), which during a
    // fetch would only stop the fetch and leave the window open.
    AbortFetch();
    QDialog::closeEvent(event);
}

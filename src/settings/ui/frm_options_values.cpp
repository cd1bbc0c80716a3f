/*
 * Carries the settings between a TOptions record and the dialog's controls, and keeps dependent
 * controls in step. Three tables pair a control with its field; SetValues walks them one way and
 * TakeValues the other, so one row covers both directions. The language name and the list font are
 * handled outside the tables. The font lives in FSampleFont, which the font and colour choosers
 * change through SetSampleFont, until TakeValues copies it out.
 */
#include "settings/ui/frm_options.h"

#include "dialogs/font_chooser.h"
#include "settings/language_files.h"
#include "settings/options.h"
#include "settings/ui/font_data_qt.h"
#include "system/ui/color_picker.h"
#include "system/ui/window_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The check boxes and the field each one edits.
struct CheckField {
    // Pointers to members name a control and a field without an object; `this->*check.box` then
    // finds the box in the dialog at hand.
    QCheckBox* TfrmOptions::*box;
    bool TOptions::*field;
};

// A new check box needs a row here, or it is neither filled from the settings nor copied back.
const CheckField kChecks[] = {
    {&TfrmOptions::cItemAdv, &TOptions::ShowCategory},
    {&TfrmOptions::cRootHdr, &TOptions::ShowCatHeader},
    {&TfrmOptions::cRootPnl, &TOptions::ShowCatInfo},
    {&TfrmOptions::cItemHdr, &TOptions::ShowBkmHeader},
    {&TfrmOptions::cItemPnl, &TOptions::ShowBkmInfo},
    {&TfrmOptions::cRunStart, &TOptions::RunAtStart},
    {&TfrmOptions::cStartPrgMin, &TOptions::StartPrgMin},
    {&TfrmOptions::cAutoMiniOnOpen, &TOptions::AutoMiniOnOpen},
    {&TfrmOptions::cOpenOneClick, &TOptions::OpenOneClick},
    {&TfrmOptions::cConfirmExit, &TOptions::ConfirmExit},
    {&TfrmOptions::cConfirmDelete, &TOptions::ConfirmDelete},
    {&TfrmOptions::cRememberCursor, &TOptions::RememberCursor},
    {&TfrmOptions::cDisplayTrayIcon, &TOptions::DisplayTrayIcon},
    {&TfrmOptions::cMinimizeToTray, &TOptions::MinimizeToTray},
    {&TfrmOptions::cAutoSave, &TOptions::AutoSave},
    {&TfrmOptions::cCreateBakup, &TOptions::CreateBakup},
    {&TfrmOptions::cAlwaysSaveOnExit, &TOptions::AlwaysSaveOnExit},
    {&TfrmOptions::cModernMenus, &TOptions::ModernMenus},
    {&TfrmOptions::cShowGridLines, &TOptions::ShowGrids},
    {&TfrmOptions::cShowItemCount, &TOptions::ShowItemCount},
    {&TfrmOptions::cProxyEnable, &TOptions::ProxyEnable},
    {&TfrmOptions::cProxyAuthentication, &TOptions::ProxyAuthentication},
    {&TfrmOptions::cBasicAuthentication, &TOptions::BasicAuthentication},
    {&TfrmOptions::cOnlyOneInstanse, &TOptions::OnlyOneInstanse},
    {&TfrmOptions::cUpdateTitle, &TOptions::UpdateTitle},
    {&TfrmOptions::cUpdateProperties, &TOptions::UpdateProperties},
    {&TfrmOptions::cWatchClipboard, &TOptions::WatchClipboard},
};

struct SpinField {
    QSpinBox* TfrmOptions::*spin;
    std::int32_t TOptions::*field;
};

const SpinField kSpins[] = {
    {&TfrmOptions::cAutoSaveMin, &TOptions::IntAutoSave},
    {&TfrmOptions::cProxyPort, &TOptions::ProxyPort},
    {&TfrmOptions::cCheckRequests, &TOptions::CheckRequests},
    {&TfrmOptions::cCheckRequestsPerHost, &TOptions::CheckRequestsPerHost},
    {&TfrmOptions::cCheckDeadline, &TOptions::CheckDeadline},
};

struct TextField {
    QLineEdit* TfrmOptions::*edit;
    QString TOptions::*field;
};

// The language folder comes before the language name is set: setting it refills the list.
const TextField kTexts[] = {
    {&TfrmOptions::cProxyServer, &TOptions::ProxyServer},
    {&TfrmOptions::cProxyUsername, &TOptions::ProxyUsername},
    {&TfrmOptions::cProxyPassword, &TOptions::ProxyPassword},
    {&TfrmOptions::cTemplates, &TOptions::tmpFolder},
    {&TfrmOptions::cIcons, &TOptions::icoFolder},
    {&TfrmOptions::cFldLanguage, &TOptions::lngFolder},
};

} // namespace

// The order matters at the end: the language name must follow the folder texts, and the enabling
// rule runs when the boxes have their final state.
void TfrmOptions::SetValues(const TOptions& options)
{
    for (const CheckField& check : kChecks)
        (this->*check.box)->setChecked(options.*check.field);
    // A value beyond a field's range shows as its nearest bound.
    for (const SpinField& spin : kSpins)
        (this->*spin.spin)->setValue(options.*spin.field);
    for (const TextField& text : kTexts)
        (this->*text.edit)->setText(options.*text.field);
    // Setting the text instead of choosing an entry keeps a name that has no file in the folder.
    cLanguage->setEditText(options.lngFile);
    SetSampleFont(options.ListFont);
    // A box signals only when its state changes, so unchanged boxes would not have triggered this.
    UpdateEnabling();
}

void TfrmOptions::TakeValues(TOptions& options) const
{
    for (const CheckField& check : kChecks)
        options.*check.field = (this->*check.box)->isChecked();
    // A value limited on the way in comes back as the bound: a stored port of 0 is shown as 1 and
    // returned as 1.
    for (const SpinField& spin : kSpins)
        options.*spin.field = (this->*spin.spin)->value();
    for (const TextField& text : kTexts)
        options.*text.field = (this->*text.edit)->text();
    // For an editable box this is the text in its field, whether picked or typed.
    options.lngFile = cLanguage->currentText();
    options.ListFont = FSampleFont;
}

void TfrmOptions::UpdateEnabling()
{
    // The login fields need both boxes. With the proxy off, a checked authentication box keeps its
    // mark but is disabled, so turning the proxy on again brings the login fields back.
    const bool proxy = cProxyEnable->isChecked();
    EnableEdit(cProxyServer, proxy);
    EnableEdit(cProxyPort, proxy);
    EnableEdit(cProxyUsername, proxy && cProxyAuthentication->isChecked());
    EnableEdit(cProxyPassword, proxy && cProxyAuthentication->isChecked());
    cProxyAuthentication->setEnabled(proxy);
    cBasicAuthentication->setEnabled(proxy);
    EnableEdit(cAutoSaveMin, cAutoSave->isChecked());
}

void TfrmOptions::FillLanguageList()
{
    // Emptied before the folder is looked at, so the early return leaves no names from the
    // previous folder.
    cLanguage->clear();
    cLanguage->setEditText(QString());
    const QString folder = cFldLanguage->text();
    if (folder.trimmed().isEmpty())
        return;
    cLanguage->addItems(LanguageFileNames(folder));
    // Filling an empty box selects its first entry; without these two lines that file would appear
    // as the chosen language.
    cLanguage->setCurrentIndex(-1);
    cLanguage->setEditText(QString());
}

// Record and panel change together here, so the font on view is the one TakeValues returns.
void TfrmOptions::SetSampleFont(const TFontData& font)
{
    FSampleFont = font;
    ApplyFontData(*pSampleFont, font);
}

void TfrmOptions::selectFont()
{
    // With no font chosen the sample stays. Passing FSampleFont as the base carries over its
    // colour and character set.
    if (const auto chosen = ChooseFont(this, QFontFromData(FSampleFont)))
        SetSampleFont(FontDataFromQFont(*chosen, FSampleFont));
}

void TfrmOptions::selectFontColor()
{
    const TColor chosen = PickColor(FSampleFont.Color, this);
    // clNone counts as no choice and keeps the present colour.
    if (chosen == clNone)
        return;
    TFontData font = FSampleFont;
    font.Color = chosen;
    SetSampleFont(font);
}

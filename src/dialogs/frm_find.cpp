/*
 * Builds the find dialog and translates between its controls and a TFindState. The constructor
 * creates the controls and calls ApplyTexts, which also creates the two items of cSrc, so it has
 * to come before Load selects one of them. A caller puts a state and the search history in with
 * Load and reads the user's choices back with State. The dialog itself neither searches nor adds
 * to the history.
 */
#include "dialogs/frm_find.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/radio_group.h"
#include "settings/my_strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QCheckBox* NamedCheckBox(const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Group captions stand off their frame line by a blank on each side.
QString Padded(const QString& text)
{
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

} // namespace

TfrmFind::TfrmFind(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFind"));
    lFind = new QLabel(this);
    lFind->setObjectName(QStringLiteral("lFind"));
    cFind = new QComboBox(this);
    cFind->setObjectName(QStringLiteral("cFind"));
    cFind->setEditable(true);
    // Pressing Enter does not add the typed text to the list, which stays as Load filled it.
    cFind->setInsertPolicy(QComboBox::NoInsert);
    cFind->setMinimumWidth(320);
    lFind->setBuddy(cFind);

    cSrc = new TRadioGroup(this);
    cSrc->setObjectName(QStringLiteral("cSrc"));

    cOptions = new QGroupBox(this);
    cOptions->setObjectName(QStringLiteral("cOptions"));
    cCase = NamedCheckBox("cCase", cOptions);
    cWord = NamedCheckBox("cWord", cOptions);
    auto* options = new QVBoxLayout(cOptions);
    options->addWidget(cCase);
    options->addWidget(cWord);
    options->addStretch(1);

    cInclude = new QGroupBox(this);
    cInclude->setObjectName(QStringLiteral("cInclude"));
    cTitle = NamedCheckBox("cTitle", cInclude);
    cURL = NamedCheckBox("cURL", cInclude);
    cDescription = NamedCheckBox("cDescription", cInclude);
    cKeywords = NamedCheckBox("cKeywords", cInclude);
    auto* include = new QGridLayout(cInclude);
    include->addWidget(cTitle, 0, 0);
    include->addWidget(cURL, 0, 1);
    include->addWidget(cDescription, 1, 0);
    include->addWidget(cKeywords, 1, 1);

    // The buttons come without texts; ApplyTexts sets them below.
    const TDialogButtons made = MakeDialogButtons(this, QStringLiteral("cmdOk"));
    cmdOk = made.Ok;
    cmdCancel = made.Cancel;

    auto* groups = new QHBoxLayout;
    groups->addWidget(cOptions, 1);
    groups->addWidget(cInclude, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lFind);
    layout->addWidget(cFind);
    layout->addWidget(cSrc);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // The window stays at the size its layout asks for, so longer texts widen it and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ApplyTexts();
    cFind->setFocus();
}

void TfrmFind::ApplyTexts()
{
    cmdOk->setText(QStringLiteral("OK"));
    cmdCancel->setText(ActionText("Cancel"));
    cTitle->setText(CommonText("Title"));
    cURL->setText(CommonText("URL"));
    cDescription->setText(CommonText("Description"));
    cKeywords->setText(CommonText("Keywords"));
    cCase->setText(StateText("Case sensitive"));
    cWord->setText(StateText("Whole words only"));
    cOptions->setTitle(Padded(OptionsText("Options")));
    cInclude->setTitle(Padded(OptionsText("Include")));
    lFind->setText(Padded(OptionsText("Text to find")));
    cSrc->setTitle(Padded(OptionsText("What to find")));
    // The order gives the numbers used in TFindState::What: 0 for categories, 1 for bookmarks.
    // Load and State depend on it.
    cSrc->SetItems({OptionsText("Categories"), OptionsText("Bookmarks")}, 2);
    cFind->setToolTip(StringsText("Please enter here text that you want to find"));
}

void TfrmFind::Load(const TFindState& state, const QStringList& history)
{
    cFind->clear();
    cFind->addItems(history);
    if (!history.isEmpty())
        cFind->setCurrentIndex(0);
    // A text in the state wins over the first history entry, and a blank one leaves that entry
    // showing. With the history "news", "maps", a blank state shows "news" and the state "cars"
    // shows "cars"; with neither, the field is empty.
    if (!state.Text.trimmed().isEmpty())
        cFind->setEditText(state.Text);
    // With everything selected, the first key typed replaces the old text.
    cFind->lineEdit()->selectAll();
    cSrc->SetItemIndex(state.What);
    cCase->setChecked(state.CaseSensitive);
    cWord->setChecked(state.WholeWords);
    cTitle->setChecked(state.InTitle);
    cURL->setChecked(state.InURL);
    cDescription->setChecked(state.InDescription);
    cKeywords->setChecked(state.InKeywords);
}

TFindState TfrmFind::State() const
{
    TFindState state;
    // The text is returned as typed, with any blanks around it.
    state.Text = cFind->currentText();
    // Anything but item 1 reads as 0, including the -1 of a group with nothing chosen, so What is
    // 0 or 1.
    state.What = cSrc->ItemIndex() == 1 ? 1 : 0;
    state.CaseSensitive = cCase->isChecked();
    state.WholeWords = cWord->isChecked();
    state.InTitle = cTitle->isChecked();
    state.InURL = cURL->isChecked();
    state.InDescription = cDescription->isChecked();
    state.InKeywords = cKeywords->isChecked();
    return state;
}

/*
 * Builds a category dialog from two stacked pages, one with the text fields and one with a list of
 * icons. The icon button leads to the list; a click on an icon or the Back button leads back to
 * the fields. The chosen icon lives in the list's selection and in FIcon, which also decides the
 * picture on the button, and SetIcon sets both together. The dialog fills in captions but no
 * record values, so its caller has to supply and collect those.
 */
#include "dialogs/frm_root.h"

#include "dialogs/dialog_buttons.h"
#include "mainwindow/icon_images.h"
#include "platform/code_page.h"
#include "settings/my_strings.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

namespace {

QTextEdit* PlainTextBox(const QString& name, QWidget* parent)
{
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    // Notes and keywords are plain text: pasted formatting must not reach the record.
    box->setAcceptRichText(false);
    box->setTabChangesFocus(true);
    return box;
}

// Frameless and read-only, the line looks like a label, yet its text can still be selected and
// copied.
QLineEdit* ReadOnlyLine(const QString& name, QWidget* parent)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    line->setReadOnly(true);
    line->setFrame(false);
    return line;
}

} // namespace

TfrmRoot::TfrmRoot(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRoot"));
    pcPages = new QStackedWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    // The pages come before the menu and the texts: BuildMenu connects to cmdTitle from the fields
    // page, and ApplyTexts writes to controls of both pages, to the menu and to the two buttons
    // made below.
    BuildFieldsPage();
    BuildIconPage();
    BuildMenu();

    const TDialogButtons made = MakeDialogButtons(this, QStringLiteral("cmdSave"));
    cmdSave = made.Ok;
    cmdCancel = made.Cancel;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages, 1);
    layout->addLayout(buttons);

    ApplyTexts();
    // Needs at least one category image, because SetIcon throws for an empty list and the dialog
    // would then not be constructed.
    SetIcon(0);
    ShowFieldsPage();
    setFixedSize(400, 440);
}

void TfrmRoot::BuildFieldsPage()
{
    tsFields = new QWidget(pcPages);
    tsFields->setObjectName(QStringLiteral("tsFields"));

    cCategory = new QGroupBox(tsFields);
    cCategory->setObjectName(QStringLiteral("cCategory"));
    cmdIcon = new QToolButton(cCategory);
    cmdIcon->setObjectName(QStringLiteral("cmdIcon"));
    cmdIcon->setIconSize(QSize(16, 16));
    cmdIcon->setFixedSize(32, 32);
    lTitle = new QLabel(cCategory);
    lTitle->setObjectName(QStringLiteral("lTitle"));
    cTitle = new QLineEdit(cCategory);
    cTitle->setObjectName(QStringLiteral("cTitle"));
    lTitle->setBuddy(cTitle);
    cmdTitle = new QToolButton(cCategory);
    cmdTitle->setObjectName(QStringLiteral("cmdTitle"));
    cmdTitle->setText(QStringLiteral("..."));
    cmdTitle->setFixedWidth(22);
    auto* categoryLayout = new QGridLayout(cCategory);
    // Spans both rows, so the icon stands beside the title's label and its field.
    categoryLayout->addWidget(cmdIcon, 0, 0, 2, 1, Qt::AlignTop);
    categoryLayout->addWidget(lTitle, 0, 1, 1, 2);
    categoryLayout->addWidget(cTitle, 1, 1);
    categoryLayout->addWidget(cmdTitle, 1, 2);
    categoryLayout->setColumnStretch(1, 1);

    cInformation = new QGroupBox(tsFields);
    cInformation->setObjectName(QStringLiteral("cInformation"));
    lNote = new QLabel(cInformation);
    lNote->setObjectName(QStringLiteral("lNote"));
    cNote = PlainTextBox(QStringLiteral("cNote"), cInformation);
    lNote->setBuddy(cNote);
    lKeywords = new QLabel(cInformation);
    lKeywords->setObjectName(QStringLiteral("lKeywords"));
    cKeywords = PlainTextBox(QStringLiteral("cKeywords"), cInformation);
    lKeywords->setBuddy(cKeywords);
    auto* informationLayout = new QVBoxLayout(cInformation);
    informationLayout->addWidget(lNote);
    // The spare height is shared 2 to 1 between the notes and the keywords.
    informationLayout->addWidget(cNote, 2);
    informationLayout->addWidget(lKeywords);
    informationLayout->addWidget(cKeywords, 1);

    cAdvanced = new QGroupBox(tsFields);
    cAdvanced->setObjectName(QStringLiteral("cAdvanced"));
    cLayers = ReadOnlyLine(QStringLiteral("cLayers"), cAdvanced);
    cCreated = ReadOnlyLine(QStringLiteral("cCreated"), cAdvanced);
    cModified = ReadOnlyLine(QStringLiteral("cModified"), cAdvanced);
    auto* advancedLayout = new QVBoxLayout(cAdvanced);
    advancedLayout->setSpacing(2);
    for (QLineEdit* line : {cLayers, cCreated, cModified})
        advancedLayout->addWidget(line);

    auto* layout = new QVBoxLayout(tsFields);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cCategory);
    layout->addWidget(cInformation, 1);
    layout->addWidget(cAdvanced);
    pcPages->addWidget(tsFields);

    connect(cmdIcon, &QToolButton::clicked, this, &TfrmRoot::ShowIconPage);
}

void TfrmRoot::BuildIconPage()
{
    pIcons = new QWidget(pcPages);
    pIcons->setObjectName(QStringLiteral("pIcons"));
    lvcIcons = new QListWidget(pIcons);
    lvcIcons->setObjectName(QStringLiteral("lvcIcons"));
    lvcIcons->setViewMode(QListView::ListMode);
    lvcIcons->setFlow(QListView::TopToBottom);
    // Together with the downward flow this fills a column first and then starts the next one to
    // its right.
    lvcIcons->setWrapping(true);
    lvcIcons->setResizeMode(QListView::Adjust);
    lvcIcons->setIconSize(QSize(16, 16));
    lvcIcons->setSelectionMode(QAbstractItemView::SingleSelection);
    // An entry's text is its index in CategoryImages. IconText and lvcIconsClick read the number
    // back from that text, so it must not be replaced by a caption.
    const QList<QIcon>& images = CategoryImages();
    for (int i = 0; i < images.size(); ++i)
        lvcIcons->addItem(new QListWidgetItem(images.at(i), QString::number(i)));
    cmdBack = new QPushButton(pIcons);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    auto* layout = new QVBoxLayout(pIcons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lvcIcons, 1);
    layout->addWidget(cmdBack, 0, Qt::AlignLeft);
    pcPages->addWidget(pIcons);

    // Tied to the click and not to a change of the current entry, so moving with the arrow keys or
    // a call of SetIcon does not leave the page.
    connect(lvcIcons, &QListWidget::itemClicked, this, &TfrmRoot::lvcIconsClick);
    connect(cmdBack, &QPushButton::clicked, this, &TfrmRoot::ShowFieldsPage);
}

void TfrmRoot::BuildMenu()
{
    pmWORK = new QMenu(this);
    pmWORK->setObjectName(QStringLiteral("pmWORK"));
    // The submenu has no title until ApplyTexts gives it one.
    mnuChars = pmWORK->addMenu(QString());
    mnuChars->setObjectName(QStringLiteral("mnuChars"));
    mnuUppercase = mnuChars->addAction(QStringLiteral("UPPER CASE"));
    mnuUppercase->setObjectName(QStringLiteral("mnuUppercase"));
    mnuLowercase = mnuChars->addAction(QStringLiteral("lower case"));
    mnuLowercase->setObjectName(QStringLiteral("mnuLowercase"));
    connect(mnuUppercase, &QAction::triggered, this, &TfrmRoot::mnuUppercaseClick);
    connect(mnuLowercase, &QAction::triggered, this, &TfrmRoot::mnuLowercaseClick);
    // Opens on the release of the button, just below it and aligned with its left edge.
    connect(cmdTitle, &QToolButton::clicked, this,
            [this] { pmWORK->popup(cmdTitle->mapToGlobal(QPoint(0, cmdTitle->height()))); });
}

void TfrmRoot::ApplyTexts()
{
    cmdSave->setText(ActionText("Save"));
    cmdCancel->setText(ActionText("Cancel"));
    lTitle->setText(CommonText("Title"));
    lNote->setText(CommonText("Note"));
    lKeywords->setText(CommonText("Keywords"));
    cmdIcon->setToolTip(CommonText("Icon"));
    cCategory->setTitle(OptionsText("Category"));
    cInformation->setTitle(StateText("Information"));
    cAdvanced->setTitle(ActionText("Advanced"));
    cmdBack->setText(ActionText("Back"));
    cmdBack->setToolTip(ActionText("Back"));
    mnuChars->setTitle(CommonText("Chars"));
}

// Changes the button and FIcon but not the selection in the list. An index without an image is
// still stored, and the button then shows no icon.
void TfrmRoot::ShowIconOnButton(int index)
{
    FIcon = index;
    const QList<QIcon>& images = CategoryImages();
    cmdIcon->setIcon(index >= 0 && index < images.size() ? images.at(index) : QIcon());
}

// Accepts 0 up to the number of entries less one. With 20 icons, 19 is taken, while 20 and -1
// select icon 0 and then throw, so a caller that catches EIconNotFound goes on with a valid icon.
void TfrmRoot::SetIcon(int index)
{
    if (index < 0 || index >= lvcIcons->count()) {
        if (lvcIcons->count() > 0) {
            lvcIcons->setCurrentRow(0);
            ShowIconOnButton(0);
        }
        throw EIconNotFound("Icon " + std::to_string(index) + " is not in the icon list");
    }
    // Making the row current also selects it, and the selection is what IconText reads first.
    lvcIcons->setCurrentRow(index);
    ShowIconOnButton(index);
}

// The selected entry comes first; FIcon answers when nothing is selected.
QString TfrmRoot::IconText() const
{
    const QList<QListWidgetItem*> selected = lvcIcons->selectedItems();
    if (!selected.isEmpty())
        return selected.first()->text();
    return QString::number(FIcon);
}

bool TfrmRoot::IconPageShown() const
{
    return pcPages->currentWidget() == pIcons;
}

void TfrmRoot::ShowFieldsPage()
{
    pcPages->setCurrentWidget(tsFields);
    // The title is what the user came to type; the icon button would take the first focus.
    cTitle->setFocus();
}

void TfrmRoot::ShowIconPage()
{
    pcPages->setCurrentWidget(pIcons);
    lvcIcons->setFocus();
    // Scrolling waits until the page is in front, so the chosen icon is in view even in a long
    // list.
    if (QListWidgetItem* item = lvcIcons->currentItem())
        lvcIcons->scrollToItem(item);
}

void TfrmRoot::lvcIconsClick()
{
    const QList<QListWidgetItem*> selected = lvcIcons->selectedItems();
    // Ctrl with a click can take the selection away even in single selection mode. The icon on the
    // button then stays as it was, and the fields page returns all the same.
    if (!selected.isEmpty()) {
        bool isNumber = false;
        const int index = selected.first()->text().toInt(&isNumber);
        // An entry whose text is no number counts as icon 0.
        ShowIconOnButton(isNumber ? index : 0);
    }
    ShowFieldsPage();
}

// Works on the whole title, whatever part is selected. The default locale's rules apply, so under
// a Turkish locale i becomes a dotted capital. setText also moves the cursor to the end and clears
// the field's undo history.
void TfrmRoot::mnuUppercaseClick()
{
    // Case is changed on the 8-bit form of the title, as the rest of the program sees it.
    cTitle->setText(QLocale().toUpper(ThroughSystemCodePage(cTitle->text())));
}

void TfrmRoot::mnuLowercaseClick()
{
    // The pass through the code page comes before the case change, in the same order as for upper
    // case.
    cTitle->setText(QLocale().toLower(ThroughSystemCodePage(cTitle->text())));
}

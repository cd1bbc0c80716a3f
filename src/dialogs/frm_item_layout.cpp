// Controls, layout and captions of the bookmark dialog.
#include "dialogs/frm_item.h"

#include "dialogs/frm_item_field_menu.h"
#include "dialogs/read_only_field.h"
#include "settings/my_strings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QIcon>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names the widget and hands the same pointer back with its own type, so creating, naming and
// storing a control fit into one expression. The name is read as Latin-1, so it has to stay plain
// ASCII or Latin-1 text.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The button is created without a parent and gets one when its row joins a page. It takes no
// focus, so a click leaves the cursor and the selection in the field beside it, and Tab passes
// over it.
QToolButton* NewFieldButton(const char* name)
{
    auto* button = Named(new QToolButton, name);
    button->setArrowType(Qt::DownArrow);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Hands the field out as a plain QLineEdit, so the rest of the dialog treats these fields like its
// other edits.
QLineEdit* NewReadOnlyEdit(const char* name)
{
    return Named(new TReadOnlyField, name);
}

QPlainTextEdit* NewMemo(const char* name)
{
    auto* memo = Named(new QPlainTextEdit, name);
    // Tab moves on to the next control here; without this it would type a tab character and keep
    // the keyboard inside the memo.
    memo->setTabChangesFocus(true);
    return memo;
}

// A memo with its field button at the top right.
QWidget* MemoPage(QPlainTextEdit* memo, QToolButton* button)
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(memo);
    auto* side = new QVBoxLayout;
    side->addWidget(button);
    // The stretch below the button takes up the spare height; without it the button would be
    // centred beside the memo.
    side->addStretch();
    row->addLayout(side);
    return page;
}

// An edit followed by its field button.
QHBoxLayout* FieldRow(QWidget* edit, QToolButton* button)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(edit);
    row->addWidget(button);
    return row;
}

QListWidget* NewSourceList(const char* name)
{
    auto* list = Named(new QListWidget, name);
    // Lets the view measure one line and use that size for the whole list, which keeps long lists
    // quick. It holds as long as the lines have equal height, so no line may get a larger font or
    // a second row.
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

} // namespace

// Creates the controls page by page, then the button row, the status bar and the field menu. Most
// labels, the tab titles and the buttons stay blank until ApplyCaptions runs, so that call has to
// follow. It is meant for one run per dialog: a second one would create a second set of controls
// and overwrite the pointers to the first.
void TfrmItem::BuildControls()
{
    setSizeGripEnabled(true);
    // No fixed minimum: the layout's own keeps every label and read-only field whole, and
    // grows the dialog when a language or a date format needs more room.
    resize(640, 600);

    cURL = Named(new QLineEdit, "cURL");
    cTitle = Named(new QLineEdit, "cTitle");
    cRating = Named(new QComboBox, "cRating");
    // The entries stand in order from 0 to 5, so an entry's index equals its rating: index 3 is "3
    // ***". Inserting or sorting entries would break that match.
    cRating->addItems({QStringLiteral("0"), QStringLiteral("1 *"), QStringLiteral("2 **"),
                       QStringLiteral("3 ***"), QStringLiteral("4 ****"), QStringLiteral("5 *****")});
    cmdURL = NewFieldButton("cmdURL");
    cmdTitle = NewFieldButton("cmdTitle");
    cmdParse = Named(new QPushButton, "cmdParse");
    // A push button in a dialog becomes the default one while it has the focus. Switched off here,
    // Enter goes to Save even when the focus is on this button.
    cmdParse->setAutoDefault(false);
    cmdParse->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    tsGeneral = Named(new QWidget, "tsGeneral");
    gbBookmark = Named(new QGroupBox, "gbBookmark");
    lURL = new QLabel;
    lTitle = new QLabel;
    lRating = new QLabel;
    auto* bookmarkGrid = new QGridLayout(gbBookmark);
    bookmarkGrid->addWidget(lURL, 0, 0);
    // The address and title rows span columns 1 to 3, while the rating row uses 1 for the combo
    // box and 3 for the button.
    bookmarkGrid->addLayout(FieldRow(cURL, cmdURL), 0, 1, 1, 3);
    bookmarkGrid->addWidget(lTitle, 1, 0);
    bookmarkGrid->addLayout(FieldRow(cTitle, cmdTitle), 1, 1, 1, 3);
    bookmarkGrid->addWidget(lRating, 2, 0);
    bookmarkGrid->addWidget(cRating, 2, 1);
    // Column 2 is empty in the rating row and takes the spare width, which holds the combo box at
    // the left and the button at the right.
    bookmarkGrid->setColumnStretch(2, 1);
    bookmarkGrid->addWidget(cmdParse, 2, 3);
    lURL->setBuddy(cURL);
    lTitle->setBuddy(cTitle);
    lRating->setBuddy(cRating);

    gbInformation = Named(new QGroupBox, "gbInformation");
    pcInformation = Named(new QTabWidget, "pcInformation");
    cNotes = NewMemo("cNotes");
    cKeywords = NewMemo("cKeywords");
    cDescription = NewMemo("cDescription");
    {
        // The description reads like a tip about the page.
        QPalette tip = cDescription->palette();
        // Base is the memo's background and Text its letters. Both change together, since a tip
        // background under the ordinary text colour could be unreadable in some themes.
        tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
        tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
        cDescription->setPalette(tip);
    }
    cmdDesc = NewFieldButton("cmdDesc");
    cmdKeys = NewFieldButton("cmdKeys");
    cmdInfo = NewFieldButton("cmdInfo");
    // The order of these pages matters: ApplyCaptions titles them by the numbers 0, 1 and 2. Mind
    // the button names as well: cmdDesc belongs to the notes, cmdKeys to the keywords and cmdInfo
    // to the description.
    pcInformation->addTab(MemoPage(cNotes, cmdDesc), QString());
    pcInformation->addTab(MemoPage(cKeywords, cmdKeys), QString());
    pcInformation->addTab(MemoPage(cDescription, cmdInfo), QString());
    auto* informationBox = new QVBoxLayout(gbInformation);
    informationBox->addWidget(pcInformation);

    gbAdditional = Named(new QGroupBox, "gbAdditional");
    cSiteStatus = NewReadOnlyEdit("cSiteStatus");
    cStatusCode = Named(new QLineEdit, "cStatusCode");
    // Hiding it explicitly keeps it hidden when the dialog is shown, which would otherwise show it
    // along with the other children. It still holds text that code can read and write.
    cStatusCode->setVisible(false);
    cVisits = NewReadOnlyEdit("cVisits");
    cCreated = NewReadOnlyEdit("cCreated");
    cModified = NewReadOnlyEdit("cModified");
    cVisited = NewReadOnlyEdit("cVisited");
    cVisitedAgo = NewReadOnlyEdit("cVisitedAgo");
    cSrcSize = NewReadOnlyEdit("cSrcSize");
    cSrcSizeAgo = NewReadOnlyEdit("cSrcSizeAgo");
    lStatus = new QLabel;
    lVisits = new QLabel;
    lCreated = new QLabel;
    lModified = new QLabel;
    lVisited = new QLabel;
    lVisitedAgo = new QLabel;
    lSrcSize = new QLabel(StringsText("Size"));
    lSrcSizeAgo = new QLabel(StringsText("Previous size"));
    auto* additionalGrid = new QGridLayout(gbAdditional);
    // Both lists need the same length, as the loop counts the rows of the left one and uses that
    // number for the right one too. Row 0 therefore shows the status beside the visits, row 3 the
    // size beside the previous size.
    const QList<QPair<QLabel*, QLineEdit*>> left = {
        {lStatus, cSiteStatus}, {lCreated, cCreated}, {lVisited, cVisited}, {lSrcSize, cSrcSize}};
    const QList<QPair<QLabel*, QLineEdit*>> right = {
        {lVisits, cVisits}, {lModified, cModified}, {lVisitedAgo, cVisitedAgo}, {lSrcSizeAgo, cSrcSizeAgo}};
    for (int row = 0; row < left.size(); ++row) {
        additionalGrid->addWidget(left[row].first, row, 0);
        additionalGrid->addWidget(left[row].second, row, 1);
        additionalGrid->addWidget(right[row].first, row, 2);
        additionalGrid->addWidget(right[row].second, row, 3);
    }
    additionalGrid->setColumnStretch(1, 1);
    additionalGrid->setColumnStretch(3, 1);
    additionalGrid->setColumnMinimumWidth(2, 90);
    // The loop filled rows 0 to 3, so left.size() is 4, the first free row. The hidden field takes
    // no height there, and the grid gives it a parent.
    additionalGrid->addWidget(cStatusCode, left.size(), 0);

    auto* generalBox = new QVBoxLayout(tsGeneral);
    generalBox->addWidget(gbBookmark);
    // The stretch gives this group the extra height when the dialog grows, because its memos
    // profit from it; the groups above and below keep their own height.
    generalBox->addWidget(gbInformation, 1);
    generalBox->addWidget(gbAdditional);

    tsLogin = Named(new QWidget, "tsLogin");
    cLogin = Named(new QLineEdit, "cLogin");
    cPassword = Named(new QLineEdit, "cPassword");
    // A secret: masked until the user asks to see it.
    cPassword->setEchoMode(QLineEdit::Password);
    actRevealPassword = cPassword->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                             QLineEdit::TrailingPosition);
    actRevealPassword->setObjectName(QStringLiteral("actRevealPassword"));
    actRevealPassword->setCheckable(true);
    actRevealPassword->setToolTip(QStringLiteral("Show the password"));
    // The action starts unchecked, which matches the masked mode set above. From then on the check
    // state alone decides the echo mode, and the text in the field is left as it is.
    connect(actRevealPassword, &QAction::toggled, this, [this](bool shown) {
        cPassword->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    SpeedButton3 = NewFieldButton("SpeedButton3");
    SpeedButton4 = NewFieldButton("SpeedButton4");
    lLogin = new QLabel;
    lPassword = new QLabel;
    lLogin->setBuddy(cLogin);
    lPassword->setBuddy(cPassword);
    auto* loginForm = new QFormLayout(tsLogin);
    loginForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    loginForm->addRow(lLogin, FieldRow(cLogin, SpeedButton3));
    loginForm->addRow(lPassword, FieldRow(cPassword, SpeedButton4));

    tsActions = Named(new QWidget, "tsActions");
    cBrowser = Named(new QComboBox, "cBrowser");
    // Three blank entries reserve the indexes 0 to 2 that ApplyCaptions fills; setItemText does
    // nothing for an index that has no entry.
    cBrowser->addItems({QString(), QString(), QString()});
    cBrowser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cBrowser->setMinimumWidth(200);
    // The captions of cCanOpen and cUseProxy are negative, so a tick reads as the opposite of the
    // control's name. Go by the caption when reading or setting them.
    cCanOpen = Named(new QCheckBox(QStringLiteral("Not open bookmark")), "cCanOpen");
    cHotSite = Named(new QCheckBox(QStringLiteral("Hot site")), "cHotSite");
    cUseProxy = Named(new QCheckBox(QStringLiteral("Do not use proxy")), "cUseProxy");
    lBrowser = new QLabel;
    lBrowser->setBuddy(cBrowser);
    auto* actionsForm = new QFormLayout(tsActions);
    actionsForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    actionsForm->addRow(lBrowser, cBrowser);
    actionsForm->addRow(QString(), cCanOpen);
    actionsForm->addRow(QString(), cHotSite);
    actionsForm->addRow(QString(), cUseProxy);

    tsSources = Named(new QWidget, "tsSources");
    pcSources = Named(new QTabWidget, "pcSources");
    lbHyperlinks = NewSourceList("lbHyperlinks");
    lbHTTPLinks = NewSourceList("lbHTTPLinks");
    lbEmails = NewSourceList("lbEmails");
    lbImages = NewSourceList("lbImages");
    lbLocal = NewSourceList("lbLocal");
    pcSources->addTab(lbHyperlinks, QStringLiteral("Hyperlinks"));
    pcSources->addTab(lbHTTPLinks, QStringLiteral("HTTPLinks"));
    pcSources->addTab(lbEmails, QStringLiteral("Emails"));
    pcSources->addTab(lbImages, QStringLiteral("Images"));
    pcSources->addTab(lbLocal, QStringLiteral("Local"));
    auto* sourcesBox = new QVBoxLayout(tsSources);
    sourcesBox->addWidget(pcSources);

    pcMain = Named(new QTabWidget, "pcMain");
    pcMain->addTab(tsGeneral, QString());
    pcMain->addTab(tsLogin, QString());
    pcMain->addTab(tsActions, QString());
    pcMain->addTab(tsSources, QString());
    // Shown once a fetch brought a page.
    pcMain->setTabVisible(pcMain->indexOf(tsSources), false);

    TntSpeedButton1 = Named(new QToolButton, "TntSpeedButton1");
    // The theme's help icon where there is one; the style's own stand-in draws a red cross
    // without a theme, which reads as an error: the caption alone is clearer then.
    TntSpeedButton1->setIcon(QIcon::fromTheme(QStringLiteral("help-contents")));
    TntSpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TntSpeedButton1->setAutoRaise(true);
    cmdSave = Named(new QPushButton, "cmdSave");
    // Enter presses Save unless another control uses the key itself. Cancel is kept from becoming
    // the default button, so Enter on it does not discard the input.
    cmdSave->setDefault(true);
    cmdCancel = Named(new QPushButton, "cmdCancel");
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TntSpeedButton1);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    cStatusBar = Named(new QStatusBar, "cStatusBar");
    // The dialog already draws a size grip of its own, and a second one would land in the same
    // corner.
    cStatusBar->setSizeGripEnabled(false);
    lStatusPanel = Named(new QLabel, "lStatusPanel");
    // Long addresses must not widen the dialog.
    lStatusPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Text with angle brackets, such as a page title, is shown as it is and not read as markup.
    lStatusPanel->setTextFormat(Qt::PlainText);
    cProgressBar = Named(new QProgressBar, "cProgressBar");
    cProgressBar->setTextVisible(false);
    cProgressBar->setFixedWidth(160);
    cProgressBar->setMaximumHeight(14);
    cProgressBar->setRange(0, 100);
    cProgressBar->setValue(0);
    // The label takes the spare width at the left. A permanent widget stays at the right and is
    // not covered by the bar's temporary messages.
    cStatusBar->addWidget(lStatusPanel, 1);
    cStatusBar->addPermanentWidget(cProgressBar);

    // Installing this layout makes the dialog the parent of the tabs, buttons and status bar
    // created so far without one, so they are deleted with it. The bottom margin is 0 to let the
    // status bar sit on the lower edge.
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 0);
    main->addWidget(pcMain, 1);
    main->addLayout(buttons);
    main->addWidget(cStatusBar);

    // Has to exist before ApplyCaptions, which passes the call on to it.
    pmWORK = new TItemFieldMenu(this);
    // The pairs form a chain, each starting where the one before ended. setTabOrder needs both
    // widgets in the same window, so this comes after the layouts have joined them.
    setTabOrder(cURL, cTitle);
    setTabOrder(cTitle, cRating);
    setTabOrder(cRating, cmdParse);
}

// Sets texts and nothing else, so it can run again after a change of language without losing
// input. BuildControls must have run, as the controls are used without a check.
void TfrmItem::ApplyCaptions()
{
    cmdSave->setText(ActionText("Save"));
    cmdCancel->setText(ActionText("Cancel"));
    cmdParse->setText(ActionText("Get From Web"));
    TntSpeedButton1->setText(ActionText("Help"));
    lCreated->setText(CommonText("Created"));
    lVisited->setText(CommonText("Last Visit"));
    lVisitedAgo->setText(CommonText("Previous Visit"));
    lModified->setText(CommonText("Modified"));
    lTitle->setText(CommonText("Title"));
    lURL->setText(CommonText("URL"));
    lLogin->setText(CommonText("Login"));
    lPassword->setText(CommonText("Password"));
    lBrowser->setText(CommonText("Browser"));
    lRating->setText(CommonText("Rating"));
    lVisits->setText(CommonText("Visits"));
    lStatus->setText(CommonText("Status"));
    // These numbers follow the order of the addTab calls in BuildControls. The main tabs are
    // looked up by their page instead, so they may be moved freely.
    pcInformation->setTabText(0, CommonText("Note"));
    pcInformation->setTabText(1, CommonText("Keywords"));
    pcInformation->setTabText(2, StateText("Information"));
    pcMain->setTabText(pcMain->indexOf(tsGeneral), OptionsText("General"));
    pcMain->setTabText(pcMain->indexOf(tsLogin), CommonText("Login"));
    pcMain->setTabText(pcMain->indexOf(tsActions), CommonText("Actions"));
    pcMain->setTabText(pcMain->indexOf(tsSources), CommonText("Source"));
    gbBookmark->setTitle(OptionsText("Bookmark"));
    gbInformation->setTitle(StateText("Information"));
    gbAdditional->setTitle(ActionText("Advanced"));
    // Replacing the text of an entry keeps the current choice, which setting the list up anew
    // would not.
    cBrowser->setItemText(0, CommonText("Default"));
    // Choice 1 opens a new window of the desktop's browser.
    cBrowser->setItemText(1, CommonText("New browser window"));
    cBrowser->setItemText(2, OptionsText("Internal Browser"));
    pmWORK->ApplyCaptions();
}

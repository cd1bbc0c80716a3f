/*
 * Builds the controls of the preferences dialog and wires them together. The constructor first
 * fills the stack with the six pages, then makes the tree whose row number selects a page, then
 * the buttons and the signal connections. The page builders share newPage for the frame and small
 * helpers for the controls, and leave the controls in the dialog's fields, which are null until
 * then. A page's number ties together the title list, the tree row and the place in the stack.
 * Settings values are not touched here; the connected slots keep dependent controls in step.
 */
#include "settings/ui/frm_options.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/folder_chooser.h"
#include "settings/my_strings.h"
#include "settings/ui/masked_field_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The pages' room on a screen of usual font size; larger fonts make the dialog grow.
constexpr int kPagesWidth = 400;
constexpr int kPagesHeight = 290;
constexpr int kTreeWidth = 150; // at least; wider when a translated page name needs it

// The position in this list is the page number: Connections is entry 4, so tree row 4 shows stack
// page 4, which newPage(4, ...) titled. Moving a title means moving the matching addWidget call in
// the constructor and changing the index its builder passes.
QStringList pageTitles()
{
    return {OptionsText("General"), OptionsText("Interface"),   OptionsText("System Tray"),
            OptionsText("Advanced"), OptionsText("Connections"), OptionsText("Directories")};
}

// The range also binds values set by code: with 1 to 65535, setting 0 leaves the box at 1.
QSpinBox* newSpin(QWidget* parent, const char* name, int low, int high)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(low, high);
    spin->setMaximumWidth(110);
    return spin;
}

QLineEdit* newEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TfrmOptions::TfrmOptions(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(OptionsText("Preferences"));
    // A fixed dialog with only the close button in its title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The stack has to exist before buildTree, because selecting the first tree row there already
    // runs the handler that switches pages.
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setMinimumSize(kPagesWidth, kPagesHeight);
    // The order of these calls gives the stack indexes 0 to 5 and must match pageTitles.
    pages->addWidget(buildGeneralPage());
    pages->addWidget(buildInterfacePage());
    pages->addWidget(buildTrayPage());
    pages->addWidget(buildAdvancedPage());
    pages->addWidget(buildConnectionsPage());
    pages->addWidget(buildDirectoriesPage());
    buildTree();

    const TDialogButtons made = MakeDialogButtons(this, QStringLiteral("cmdSave"));
    cmdSave = made.Ok;
    cmdCancel = made.Cancel;
    cmdSave->setText(ActionText("Save"));
    cmdCancel->setText(ActionText("Cancel"));

    auto* body = new QHBoxLayout;
    body->addWidget(ctvOptions);
    body->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // The window is held at the layout's size hint, so the user cannot resize it, but it still
    // grows when its contents ask for more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // One slot serves the four boxes because UpdateEnabling reads the state of them all afresh.
    // The connections come after the pages are built, when the pointers are set.
    for (QCheckBox* box : {cProxyEnable, cProxyAuthentication, cBasicAuthentication, cAutoSave})
        connect(box, &QCheckBox::toggled, this, &TfrmOptions::UpdateEnabling);
    // textChanged reports changes made by code as well as typing, so the list also follows a
    // folder set by the browse button or by SetValues.
    connect(cFldLanguage, &QLineEdit::textChanged, this, &TfrmOptions::FillLanguageList);
    connect(cmdSelect, &QPushButton::clicked, this, &TfrmOptions::selectFont);
    connect(cmdFontColor, &QPushButton::clicked, this, &TfrmOptions::selectFontColor);
    // Brings the panel in line with the initial FSampleFont, so both agree even before SetValues
    // is called. It needs pSampleFont from the Interface page.
    SetSampleFont(FSampleFont);
    // The boxes start unchecked without having sent a signal, so the fields that depend on them
    // must be disabled by a direct call.
    UpdateEnabling();
}

// Makes one top-level row for each title. Call it once the stack is filled, as the rows carry no
// page pointer and rely on their position alone.
void TfrmOptions::buildTree()
{
    ctvOptions = new QTreeWidget(this);
    ctvOptions->setObjectName(QStringLiteral("ctvOptions"));
    ctvOptions->setHeaderHidden(true);
    ctvOptions->setRootIsDecorated(false);
    ctvOptions->setIndentation(4);
    // The width is the longest title plus 24 pixels, but no less than kTreeWidth: a title of 160
    // pixels gives 184, while one of 120 would give 144 and leaves 150.
    int widest = kTreeWidth;
    for (const QString& title : pageTitles()) {
        // The item adds itself to the tree, which then owns it.
        new QTreeWidgetItem(ctvOptions, {title});
        widest = std::max(widest, ctvOptions->fontMetrics().horizontalAdvance(title) + 24);
    }
    ctvOptions->setFixedWidth(widest);
    connect(ctvOptions, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int index = ctvOptions->indexOfTopLevelItem(item);
        // With no current item the index is -1, and the page on view stays.
        if (index >= 0)
            pages->setCurrentIndex(index);
    });
    ctvOptions->setCurrentItem(ctvOptions->topLevelItem(0));
}

int TfrmOptions::CurrentPage() const
{
    return pages->currentIndex();
}

// Makes the frame shared by the pages: a title bar across the top and, below it, an inset layout
// returned through `body` for the caller to fill. The index must be a valid position in
// pageTitles. Object names count from one, so index 4 gives "page5" and "pHeader5".
QWidget* TfrmOptions::newPage(int index, QVBoxLayout*& body)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("page%1").arg(index + 1));
    auto* header = new QLabel(pageTitles()[index], page);
    header->setObjectName(QStringLiteral("pHeader%1").arg(index + 1));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setMargin(4);
    // A label normally paints no background of its own; without this the highlighted text colour
    // would stand on the plain page colour.
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Highlight);
    header->setForegroundRole(QPalette::HighlightedText);
    pageHeaders.append(header);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    auto* inner = new QVBoxLayout;
    // These margins belong to the inner layout alone, so the title bar still reaches the page's
    // edges.
    inner->setContentsMargins(8, 4, 4, 4);
    layout->addLayout(inner);
    // The stretch takes up the spare height and keeps the controls of a short page at the top.
    layout->addStretch(1);
    body = inner;
    return page;
}

// The box starts as a child of the dialog; putting it into a page's layout makes that page its
// parent, so it shows and hides with the page. A box that is never added to a layout would float
// over the dialog's corner.
QCheckBox* TfrmOptions::newCheck(const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QWidget* TfrmOptions::buildGeneralPage()
{
    QVBoxLayout* body = nullptr;
    QWidget* page = newPage(0, body);
    cRunStart = newCheck("cRunStart", CommonText("Run at Windows start"));
    cStartPrgMin = newCheck("cStartPrgMin", CommonText("Start program minimized"));
    cAutoMiniOnOpen = newCheck("cAutoMiniOnOpen", CommonText("Auto-minimize on opening bookmark"));
    cOpenOneClick = newCheck("cOpenOneClick", CommonText("Open bookmarks with one click on title"));
    cRememberCursor = newCheck("cRememberCursor", CommonText("Remember cursor position on exit"));
    cOnlyOneInstanse = newCheck("cOnlyOneInstanse", CommonText("Only one instance of program is active"));
    cConfirmDelete = newCheck("cConfirmDelete", CommonText("Confirm delete actions"));
    cConfirmExit = newCheck("cConfirmExit", CommonText("Confirm program exit"));
    cWatchClipboard = newCheck("cWatchClipboard", CommonText("Offer web addresses copied to the clipboard"));
    // This list sets the order on screen, from top to bottom.
    for (QCheckBox* box : {cRunStart, cStartPrgMin, cAutoMiniOnOpen, cOpenOneClick, cRememberCursor, cOnlyOneInstanse,
                           cConfirmDelete, cConfirmExit, cWatchClipboard})
        body->addWidget(box);
    return page;
}

// Besides the check boxes, this page holds the font sample and its two buttons. The sample gets
// its font and colour from SetSampleFont, which the constructor calls after the pages are built.
QWidget* TfrmOptions::buildInterfacePage()
{
    QVBoxLayout* body = nullptr;
    QWidget* page = newPage(1, body);
    cItemAdv = newCheck("cItemAdv", CommonText("Show Categoties"));
    cRootHdr = newCheck("cRootHdr", CommonText("Show Categories List Header"));
    cRootPnl = newCheck("cRootPnl", CommonText("Show Categories List Information"));
    cItemHdr = newCheck("cItemHdr", CommonText("Show Bookmarks List Header"));
    cItemPnl = newCheck("cItemPnl", CommonText("Show Bookmarks List Information"));
    cShowItemCount = newCheck("cShowItemCount", CommonText("Show amount of bookmarks in each categories"));
    for (QCheckBox* box : {cItemAdv, cRootHdr, cRootPnl, cItemHdr, cItemPnl, cShowItemCount})
        body->addWidget(box);

    // The font of the category tree and the bookmark list, shown on a sample.
    auto* fontRow = new QHBoxLayout;
    auto* fontLabel = new QLabel(QStringLiteral("Font"), page);
    fontLabel->setObjectName(QStringLiteral("lFont"));
    pSampleFont = new QLabel(QStringLiteral("Sample Font"), page);
    pSampleFont->setObjectName(QStringLiteral("pSampleFont"));
    pSampleFont->setAlignment(Qt::AlignCenter);
    pSampleFont->setFrameShape(QFrame::StyledPanel);
    pSampleFont->setFrameShadow(QFrame::Sunken);
    // Filling with the Base colour shows the chosen text colour on the background that lists and
    // edit fields use.
    pSampleFont->setAutoFillBackground(true);
    pSampleFont->setBackgroundRole(QPalette::Base);
    // Keeps the panel from shrinking around a small font; a large one may still make it taller.
    pSampleFont->setMinimumHeight(40);
    cmdSelect = MakeNamedButton(page, QStringLiteral("cmdSelect"), QStringLiteral("Select"));
    cmdFontColor = MakeNamedButton(page, QStringLiteral("cmdFontColor"), CommonText("Color"));
    auto* fontButtons = new QVBoxLayout;
    fontButtons->addWidget(cmdSelect);
    fontButtons->addWidget(cmdFontColor);
    fontRow->addWidget(fontLabel);
    // The sample takes the spare width, and the label and buttons keep their own.
    fontRow->addWidget(pSampleFont, 1);
    fontRow->addLayout(fontButtons);
    body->addSpacing(6);
    body->addLayout(fontRow);
    return page;
}

// Neither box here enables or disables another control, so this page needs no connection in the
// constructor.
QWidget* TfrmOptions::buildTrayPage()
{
    QVBoxLayout* body = nullptr;
    QWidget* page = newPage(2, body);
    cDisplayTrayIcon = newCheck("cDisplayTrayIcon", CommonText("Display program Tray icon"));
    cMinimizeToTray = newCheck("cMinimizeToTray", CommonText("Minimize to Tray icon"));
    body->addWidget(cDisplayTrayIcon);
    body->addWidget(cMinimizeToTray);
    return page;
}

QWidget* TfrmOptions::buildAdvancedPage()
{
    QVBoxLayout* body = nullptr;
    QWidget* page = newPage(3, body);
    cAutoSave = newCheck("cAutoSave", CommonText("Enable auto save"));
    // Minutes between saves, from 1 to 240. The lower bound means that an interval of 0 can be
    // neither typed nor set.
    cAutoSaveMin = newSpin(page, "cAutoSaveMin", 1, 240);
    auto* every = new QHBoxLayout;
    // The inset of 20 pixels marks the row as belonging to the auto-save box above it, which
    // enables the field.
    every->setContentsMargins(20, 0, 0, 0);
    every->addWidget(new QLabel(CommonText("every"), page));
    every->addWidget(cAutoSaveMin);
    every->addWidget(new QLabel(CommonText("minutes"), page));
    every->addStretch(1);
    cCreateBakup = newCheck("cCreateBakup", CommonText("Create ba\u0441kup file when save"));
    cAlwaysSaveOnExit = newCheck("cAlwaysSaveOnExit", CommonText("Always save when program exit"));
    cModernMenus = newCheck("cModernMenus", CommonText("Allow Modern menus"));
    cShowGridLines = newCheck("cShowGridLines", CommonText("Show grid lines"));
    cUpdateTitle = newCheck("cUpdateTitle", QStringLiteral("Update the title on check"));
    cUpdateProperties = newCheck("cUpdateProperties", QStringLiteral("Update the properties on check"));
    body->addWidget(cAutoSave);
    body->addLayout(every);
    for (QCheckBox* box : {cCreateBakup, cAlwaysSaveOnExit, cModernMenus, cShowGridLines, cUpdateTitle, cUpdateProperties})
        body->addWidget(box);
    return page;
}

// Lays out the proxy address, the proxy login and the link checker's limits. The two inset forms
// follow the check box above them, and the login also needs the proxy itself to be enabled;
// UpdateEnabling applies both rules.
QWidget* TfrmOptions::buildConnectionsPage()
{
    QVBoxLayout* body = nullptr;
    QWidget* page = newPage(4, body);
    cProxyEnable = newCheck("cProxyEnable", CommonText("Proxy Enable"));
    cProxyServer = newEdit(page, "cProxyServer");
    cProxyPort = newSpin(page, "cProxyPort", 1, 65535);
    cProxyAuthentication = newCheck("cProxyAuthentication", CommonText("Proxy Authentication"));
    cProxyUsername = newEdit(page, "cProxyUsername");
    cProxyPassword = newEdit(page, "cProxyPassword");
    // Password mode is what hides the text; the call after it merely picks the mask character. The
    // field's text() still returns what was typed.
    cProxyPassword->setEchoMode(QLineEdit::Password);
    ShowMaskedAsStars(*cProxyPassword);
    cBasicAuthentication = newCheck("cBasicAuthentication", CommonText("Basic Authentication"));

    auto* proxy = new QFormLayout;
    proxy->setContentsMargins(20, 0, 0, 0);
    proxy->addRow(CommonText("Proxy Server"), cProxyServer);
    proxy->addRow(CommonText("Proxy Port"), cProxyPort);
    auto* login = new QFormLayout;
    login->setContentsMargins(20, 0, 0, 0);
    login->addRow(CommonText("Proxy User Name"), cProxyUsername);
    login->addRow(CommonText("Proxy Password"), cProxyPassword);

    // The lower bound of 1 in these three fields rules out zero, so TakeValues hands back at least
    // one request and one second. The longest wait, 3600 seconds, is one hour.
    cCheckRequests = newSpin(page, "cCheckRequests", 1, 1024);
    cCheckRequestsPerHost = newSpin(page, "cCheckRequestsPerHost", 1, 64);
    cCheckDeadline = newSpin(page, "cCheckDeadline", 1, 3600);
    auto* checker = new QFormLayout;
    checker->addRow(CommonText("Requests at once"), cCheckRequests);
    checker->addRow(CommonText("Requests to one host"), cCheckRequestsPerHost);
    checker->addRow(CommonText("Seconds per request"), cCheckDeadline);
    auto* checkerTitle = new QLabel(CommonText("Link checker"), page);
    QFont bold = checkerTitle->font();
    bold.setBold(true);
    checkerTitle->setFont(bold);

    body->addWidget(cProxyEnable);
    body->addLayout(proxy);
    body->addWidget(cProxyAuthentication);
    body->addLayout(login);
    body->addWidget(cBasicAuthentication);
    body->addSpacing(6);
    body->addWidget(checkerTitle);
    body->addLayout(checker);
    return page;
}

// Adds a row with an edit field and a "..." button to the form and returns the field. `into` must
// really be a QFormLayout, since the static_cast does not check it. The button's object name is
// built from the field's: "cIcons" gives "cIconsBrowse".
QLineEdit* TfrmOptions::newFolderField(const char* name, const QString& label, QLayout* into)
{
    auto* edit = newEdit(this, name);
    auto* browse = new QToolButton(this);
    browse->setObjectName(QString::fromLatin1(name) + QStringLiteral("Browse"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(label);
    // The field pointer and the label are captured by value because the handler runs long after
    // this method has returned.
    connect(browse, &QToolButton::clicked, this, [this, edit, label] {
        const QString chosen = ChooseFolder(this, label, edit->text());
        // An empty result leaves the typed folder as it is. Any other goes through setText, which
        // for cFldLanguage also refills the language list.
        if (!chosen.isEmpty())
            edit->setText(chosen);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    static_cast<QFormLayout*>(into)->addRow(label, row);
    return edit;
}

QWidget* TfrmOptions::buildDirectoriesPage()
{
    QVBoxLayout* body = nullptr;
    QWidget* page = newPage(5, body);
    auto* form = new QFormLayout;
    // The form has no page yet, so the fields and buttons start as children of the dialog; adding
    // the form to `body` moves them to the page.
    cTemplates = newFolderField("cTemplates", CommonText("Templates"), form);
    cIcons = newFolderField("cIcons", CommonText("Icons"), form);
    cFldLanguage = newFolderField("cFldLanguage", CommonText("Languages"), form);
    cLanguage = new QComboBox(page);
    cLanguage->setObjectName(QStringLiteral("cLanguage"));
    // An editable box can show a language name that is not among the files listed from the folder.
    cLanguage->setEditable(true);
    // Pressing Enter on typed text must not add it to the list, which holds the names
    // FillLanguageList found.
    cLanguage->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(CommonText("Language"), cLanguage);
    body->addLayout(form);
    return page;
}

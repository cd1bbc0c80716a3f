/*
 * Builds the browser panel's controls, menus, body and status row, and runs its navigation. The
 * constructor makes everything except the web view: the two tool bars stay empty until
 * BuildToolBars puts the main window's commands into them, and EnsureView makes the view when it
 * is first needed. Addresses typed by the user pass through GoToTypedAddress to Navigate, which
 * filters them again before the view loads them. Until the view exists m_view and m_page are null,
 * so the navigation methods test for that, and settings such as m_blockPopups are kept in the
 * panel and applied once the page is made. State goes back to the commands through signals:
 * busyChanged, backAvailable and forwardAvailable switch the matching buttons on and off.
 */
#include "mainwindow/main_web_panel.h"

#include "mainwindow/icon_images.h"
#include "mainwindow/main_commands.h"
#include "mainwindow/notice_text.h"
#include "mainwindow/web_panel_welcome.h"
#include "platform/desktop_launcher.h"
#include "settings/my_strings.h"
#include "web/page_display.h"
#include "web/typed_urls.h"
#include "web/ui/html_highlighter.h"
#include "web/ui/web_page.h"
#include "web/web_profile.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCompleter>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QSplitter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStringListModel>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

namespace {

// One flag for the whole process, handed out by reference so that the setter and showEvent use the
// same variable. It starts as off, so a panel shows no welcome page unless the program has asked
// for it.
bool& welcomeOnFirstShow()
{
    static bool on = false;
    return on;
}

// A drop-down button: a click runs the action, the arrow opens the menu.
void addDropDown(QToolBar* bar, QAction* action, QMenu* menu)
{
    action->setMenu(menu);
    // The bar makes the button while adding the action, so widgetForAction finds it only after
    // this line.
    bar->addAction(action);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

} // namespace

// The order matters here: buildBody lays out the two tool bars made at the top, and ApplyTexts
// writes into the tabs and menus that buildMenus and buildBody make.
TWebPanel::TWebPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnWeb"));
    tbWeb = new QToolBar(this);
    tbWeb->setObjectName(QStringLiteral("tbWeb"));
    tbWeb->setIconSize(QSize(16, 16));
    tbWebAddress = new QToolBar(this);
    tbWebAddress->setObjectName(QStringLiteral("tbWebAddress"));
    tbWebAddress->setIconSize(QSize(16, 16));

    IEAddress1 = new QComboBox(this);
    IEAddress1->setObjectName(QStringLiteral("IEAddress1"));
    IEAddress1->setEditable(true);
    // Without this Enter would add the typed text to the list by itself; GoToTypedAddress refills
    // the list from the stored addresses instead.
    IEAddress1->setInsertPolicy(QComboBox::NoInsert);
    IEAddress1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    IEAddress1->setMinimumContentsLength(20);
    connect(IEAddress1->lineEdit(), &QLineEdit::returnPressed, this, &TWebPanel::GoToTypedAddress);
    connect(IEAddress1, &QComboBox::textActivated, this, [this](const QString&) { GoToTypedAddress(); });

    pScale = new QLabel(this);
    pScale->setObjectName(QStringLiteral("pScale"));
    cScale = new QComboBox(this);
    cScale->setObjectName(QStringLiteral("cScale"));
    cScale->addItems(ScaleEntries());
    cScale->setCurrentIndex(kDefaultScaleIndex);
    // activated comes only from a choice by the user, so setting the index from code does not call
    // SetScale.
    connect(cScale, &QComboBox::activated, this, &TWebPanel::SetScale);

    cmdHome = new QAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString(), this);
    cmdHome->setObjectName(QStringLiteral("cmdHome"));
    connect(cmdHome, &QAction::triggered, this, &TWebPanel::GoHome);
    cmdREFont = new QAction(this);
    cmdREFont->setObjectName(QStringLiteral("cmdREFont"));
    // Stays hidden while the browser page is up; ShowTextPage shows and hides it together with the
    // text page.
    cmdREFont->setVisible(false);
    connect(cmdREFont, &QAction::triggered, this, &TWebPanel::ChooseTextFont);
    // Icons rather than captions: the address bar keeps its room in every language.
    cmdHomePage = new QAction(PanelImage(QStringLiteral("tool_home_page")), QString(), this);
    cmdHomePage->setObjectName(QStringLiteral("cmdHomePage"));
    connect(cmdHomePage, &QAction::triggered, this, &TWebPanel::AskHomePage);
    cmdWebMail = new QAction(PanelImage(QStringLiteral("tool_mail")), QString(), this);
    cmdWebMail->setObjectName(QStringLiteral("cmdWebMail"));
    connect(cmdWebMail, &QAction::triggered, this, &TWebPanel::MailAddress);
    cmdWebImage = new QAction(PanelImage(QStringLiteral("tool_snapshot")), QString(), this);
    cmdWebImage->setObjectName(QStringLiteral("cmdWebImage"));
    connect(cmdWebImage, &QAction::triggered, this, &TWebPanel::Snapshot);
    mnuPageInformation = new QAction(this);
    mnuPageInformation->setObjectName(QStringLiteral("mnuPageInformation"));
    connect(mnuPageInformation, &QAction::triggered, this, &TWebPanel::ShowPageInformation);

    buildMenus();
    buildBody();
    // Has to come after both build calls, as it uses PanelAcc, TextSizeMenu and EncodingMenu,
    // which are null before them.
    ApplyTexts();

    // Back and forward as in every browser; only while the panel holds the focus.
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, &TWebPanel::GoBack);
    auto* forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    forward->setContext(Qt::WidgetWithChildrenShortcut);
    connect(forward, &QShortcut::activated, this, &TWebPanel::GoForward);
}

void TWebPanel::buildMenus()
{
    EncodingMenu = new QMenu(this);
    EncodingMenu->setObjectName(QStringLiteral("pmEncoding"));
    auto* encodings = new QActionGroup(this);
    int count = 0;
    // The call also writes the number of entries into count, which the text sizes below use again
    // for their own table.
    const TBrowserEncoding* entries = BrowserEncodings(&count);
    for (int i = 0; i < count; ++i) {
        QAction* entry = EncodingMenu->addAction(QString::fromLatin1(entries[i].Caption));
        entry->setCheckable(true);
        entry->setChecked(i == 0);
        entry->setData(QString::fromLatin1(entries[i].Name));
        encodings->addAction(entry);
        // The group has already moved the mark to the clicked entry when this runs. The loop puts
        // it back on the entry whose name equals m_encoding, and SetEncoding then gets the clicked
        // name. setChecked does not emit triggered, so the loop cannot start this handler again.
        connect(entry, &QAction::triggered, this, [this, entry] {
            // Without a page the set in use stays chosen.
            for (QAction* other : EncodingMenu->actions())
                other->setChecked(other->data().toString() == m_encoding);
            SetEncoding(entry->data().toString());
        });
    }
    TextSizeMenu = new QMenu(this);
    TextSizeMenu->setObjectName(QStringLiteral("pmTextSize"));
    auto* sizes = new QActionGroup(this);
    const TTextSize* sizeEntries = TextSizes(&count);
    for (int i = 0; i < count; ++i) {
        QAction* entry = TextSizeMenu->addAction(QString::fromLatin1(sizeEntries[i].Caption));
        entry->setCheckable(true);
        entry->setChecked(sizeEntries[i].Tag == kDefaultTextSizeTag);
        // ApplyTexts reads this tag back to find the entry's caption, so the captions do not
        // depend on the order of the menu.
        entry->setData(sizeEntries[i].Tag);
        sizes->addAction(entry);
        const int tag = sizeEntries[i].Tag;
        connect(entry, &QAction::triggered, this, [this, tag] { SetTextSize(tag); });
    }
}

// Every call overwrites the earlier captions, so it can run again after a change of language. The
// tab numbers follow the order of the addTab calls in buildBody: log 0, history 1.
void TWebPanel::ApplyTexts()
{
    PanelAcc->setTabText(0, ActionText("Events Log"));
    PanelAcc->setTabText(1, CommonText("History"));
    pScale->setText(CommonText("Scale") + QLatin1Char(' '));
    const auto caption = [](QAction* action, const QString& text) {
        action->setText(text);
        action->setToolTip(text);
    };
    caption(cmdHome, ActionText("Home"));
    caption(cmdREFont, ActionText("Font"));
    caption(cmdHomePage, ActionText("Home page"));
    caption(cmdWebMail, ActionText("Mail"));
    caption(cmdWebImage, ActionText("Snapshot"));
    mnuPageInformation->setText(ActionMenuText("View page Information"));
    // Indexed by tag, smallest first.
    const QString sizes[] = {ActionMenuText("Smallest"), ActionMenuText("Small"), ActionMenuText("Medium"),
                             ActionMenuText("Large"), ActionMenuText("Largest")};
    // The tag is the index into the five captions: 2 gives "Medium". The clamp keeps a tag outside
    // 0 to 4 within the array, so 7 would read "Largest" and -1 "Smallest".
    for (QAction* entry : TextSizeMenu->actions())
        entry->setText(sizes[std::clamp(entry->data().toInt(), 0, 4)]);
    // The other character sets keep their usual names.
    EncodingMenu->actions().constFirst()->setText(ActionMenuText("Automatic"));
}

void TWebPanel::buildBody()
{
    // Fills the browser area until EnsureView adds the view to the same stack and brings it to the
    // front.
    m_blank = new QLabel(this);
    m_blank->setObjectName(QStringLiteral("lblWebBlank"));
    m_blank->setAlignment(Qt::AlignCenter);
    m_blank->setAutoFillBackground(true);
    m_blank->setBackgroundRole(QPalette::Base);

    pcWEB = new QStackedWidget(this);
    pcWEB->setObjectName(QStringLiteral("pcWEB"));
    tsWEB01 = new QWidget(pcWEB);
    tsWEB01->setObjectName(QStringLiteral("tsWEB01"));
    tsWEB02 = new QWidget(pcWEB);
    tsWEB02->setObjectName(QStringLiteral("tsWEB02"));
    pcWEB->addWidget(tsWEB01);
    pcWEB->addWidget(tsWEB02);

    spWB = new QSplitter(Qt::Horizontal, tsWEB01);
    spWB->setObjectName(QStringLiteral("spWB"));
    spWB->setChildrenCollapsible(false);
    PanelAcc = new QTabWidget(spWB);
    PanelAcc->setObjectName(QStringLiteral("PanelAcc"));
    lvEventLog = new QListWidget(PanelAcc);
    lvEventLog->setObjectName(QStringLiteral("lvEventLog"));
    HistoryListView1 = new QListWidget(PanelAcc);
    HistoryListView1->setObjectName(QStringLiteral("HistoryListView1"));
    PanelAcc->addTab(lvEventLog, QString());
    PanelAcc->addTab(HistoryListView1, QString());
    PanelAcc->hide();
    // Each item carries its index in the view's history. The history may have become shorter since
    // the list was filled, so an index outside it is ignored rather than passed to itemAt.
    connect(HistoryListView1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (!m_view)
            return;
        QWebEngineHistory* history = m_view->history();
        const int index = item->data(Qt::UserRole).toInt();
        if (index >= 0 && index < history->count())
            history->goToItem(history->itemAt(index));
    });

    auto* browserArea = new QWidget(spWB);
    m_stack = new QStackedLayout(browserArea);
    m_stack->addWidget(m_blank);
    spWB->addWidget(PanelAcc);
    spWB->addWidget(browserArea);
    // Index 1 is the browser area: it takes the extra width when the window grows, while the log
    // and history tabs keep theirs.
    spWB->setStretchFactor(1, 1);
    spWB->setSizes({180, 600});

    ProgressBar1 = new QProgressBar(tsWEB01);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(4);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    auto* browserLayout = new QVBoxLayout(tsWEB01);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    browserLayout->setSpacing(0);
    browserLayout->addWidget(spWB, 1);
    browserLayout->addWidget(ProgressBar1);

    RichEditWB1 = new QPlainTextEdit(tsWEB02);
    RichEditWB1->setObjectName(QStringLiteral("RichEditWB1"));
    RichEditWB1->setReadOnly(true);
    RichEditWB1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    RichEditWB1->setFont(font);
    m_highlighter = new THtmlHighlighter(RichEditWB1->document());
    auto* textLayout = new QVBoxLayout(tsWEB02);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->addWidget(RichEditWB1);

    auto* statusHolder = new QWidget(this);
    buildStatusBar(statusHolder);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbWeb);
    layout->addWidget(tbWebAddress);
    // The only stretch in this column, so the pages take all spare height and the bars and the
    // status row keep their own.
    layout->addWidget(pcWEB, 1);
    layout->addWidget(statusHolder);
}

// Makes four labels whose place in sbWebPanels is their number in the row. A second call would
// append four more and leave the first four in the list.
void TWebPanel::buildStatusBar(QWidget* holder)
{
    holder->setObjectName(QStringLiteral("sbWeb"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(2);
    const int widths[] = {320, 96, 96, 50};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(holder);
        panel->setObjectName(QStringLiteral("sbWebPanel") + QString::number(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // The first label may shrink to 80 pixels but takes all spare width through its stretch of
        // 1; the other three do not go below 96, 96 and 50 pixels.
        panel->setMinimumWidth(i == 0 ? 80 : widths[i]);
        // Left to itself a label guesses the format, and a text with tags in it would be rendered
        // instead of shown as it is.
        panel->setTextFormat(Qt::PlainText);
        if (i == 1)
            panel->setAlignment(Qt::AlignCenter);
        row->addWidget(panel, i == 0 ? 1 : 0);
        sbWebPanels.append(panel);
    }
}

// Meant to run once for a panel: another call would add the separators and the signal connections
// a second time.
void TWebPanel::BuildToolBars(TMainCommands& c, QMenu* viewMenu, QMenu* clearMenu, QMenu* mailMenu,
                              QMenu* imageMenu)
{
    for (const char* name : {"cmdBlock", "cmdWEB01", "cmdWEB02", "cmdAccesories"})
        c[QString::fromLatin1(name)]->setCheckable(true);
    c["cmdBlock"]->setChecked(m_blockPopups);
    c["cmdWEB01"]->setChecked(true);
    // No view exists at first, so there is nothing to stop and no history to move in; the
    // connections at the end of this method enable these commands later.
    c["cmdStop"]->setEnabled(false);
    c["cmdBack"]->setEnabled(false);
    c["cmdForward"]->setEnabled(false);

    tbWeb->addAction(c["cmdBack"]);
    tbWeb->addAction(c["cmdForward"]);
    tbWeb->addAction(c["cmdStop"]);
    tbWeb->addAction(c["cmdReload"]);
    tbWeb->addAction(cmdHome);
    tbWeb->addSeparator();
    tbWeb->addAction(c["cmdOpebWeb"]);
    tbWeb->addAction(c["cmdSaveWeb"]);
    tbWeb->addSeparator();
    tbWeb->addAction(c["cmdAddURL"]);
    tbWeb->addAction(c["cmdBlock"]);
    addDropDown(tbWeb, c["cmdInformation"], viewMenu);
    addDropDown(tbWeb, c["cmdWebClear"], clearMenu);
    tbWeb->addSeparator();
    tbWeb->addAction(c["cmdWEB01"]);
    tbWeb->addAction(c["cmdWEB02"]);
    tbWeb->addAction(c["cmdAccesories"]);
    tbWeb->addAction(cmdREFont);

    tbWebAddress->addWidget(IEAddress1);
    tbWebAddress->addAction(c["cmdWebGo"]);
    tbWebAddress->addAction(c["cmdWebFind"]);
    addDropDown(tbWebAddress, cmdWebMail, mailMenu);
    addDropDown(tbWebAddress, cmdWebImage, imageMenu);
    tbWebAddress->addAction(cmdHomePage);
    // The scale sits beside the address, whose box gives way, so that neither bar needs
    // its overflow arrow at the window's default size in the longer languages.
    tbWebAddress->addSeparator();
    tbWebAddress->addWidget(pScale);
    tbWebAddress->addWidget(cScale);

    c["mnuEncoding"]->setMenu(EncodingMenu);
    c["mnuZoom"]->setMenu(TextSizeMenu);
    // insertAction places the new entry directly before the encoding entry of the view menu.
    viewMenu->insertAction(c["mnuEncoding"], mnuPageInformation);

    connect(this, &TWebPanel::backAvailable, c["cmdBack"], &QAction::setEnabled);
    connect(this, &TWebPanel::forwardAvailable, c["cmdForward"], &QAction::setEnabled);
    connect(this, &TWebPanel::busyChanged, c["cmdStop"], &QAction::setEnabled);
}

// The flag is read when a panel gets its show event, not when it is made, so a panel made earlier
// follows it too.
void TWebPanel::SetWelcomeOnFirstShow(bool on)
{
    welcomeOnFirstShow() = on;
}

// Show events come again whenever the panel reappears, so m_welcomeShown limits the welcome page
// to one time. It stays false while the flag is off, and a later show can then still bring the
// page.
void TWebPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_welcomeShown || !welcomeOnFirstShow())
        return;
    // Set before the timer fires, so that a second show event within the 250 ms does not queue
    // another welcome page.
    m_welcomeShown = true;
    // After the window has shown itself: the engine takes a moment to start.
    QTimer::singleShot(250, this, [this] {
        // A navigation in the meantime has made the view, and the welcome page must not replace
        // what the user opened.
        if (!m_view)
            showWelcomePage();
    });
}

// The one place that makes the view. m_view is set before the rest of the work, so a call that
// comes back here during the set-up gets the same view and not a second one.
QWebEngineView* TWebPanel::EnsureView()
{
    if (m_view)
        return m_view;
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("EmbeddedWB1"));
    m_page = new TWebPage(LinkhoardWebProfile(), m_view);
    // SetBlockPopups may have been called while there was no page; the value kept since then is
    // applied here.
    m_page->SetBlockPopups(m_blockPopups);
    m_view->setPage(m_page);
    // Connected before anything is loaded, so that the signals of the first load are not missed.
    connectView();
    m_stack->addWidget(m_view);
    m_stack->setCurrentWidget(m_view);
    if (QTextBrowser* welcome = WelcomeBrowser(this)) {
        // The engine takes the welcome page over, so the panel looks as it did; it stays.
        delete welcome;
        showWelcomePage();
    }
    // Left until now so that the stored addresses and the file model cost nothing at program
    // start.
    PrepareAddressBox(IEAddress1);
    return m_view;
}

// Searches by object name through all levels below the panel; nullptr means that no text-browser
// welcome page is there.
QTextBrowser* WelcomeBrowser(QWidget* panel)
{
    return panel->findChild<QTextBrowser*>(QString::fromLatin1(kWelcomeBrowserName));
}

void PrepareAddressBox(QComboBox* box)
{
    // The box itself remembers that it is filled. A property never set reads as false, so the
    // first call goes on, and later ones return without clearing what the user has typed.
    const char* const ready = "lhAddressBoxReady";
    if (box->property(ready).toBool())
        return;
    box->setProperty(ready, true);
    // The address box offers typed addresses, visited pages and local files.
    box->clear();
    box->addItems(ReadTypedURLs());
    // Adding items to an empty box selects the first one and copies it into the edit field; this
    // takes it out again.
    box->setEditText(QString());
    auto* files = new QFileSystemModel(box);
    files->setRootPath(QString());
    auto* completer = new QCompleter(files, box);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    // Replaces the box's built-in completer, which works on its list. Typing therefore completes
    // file paths, while the typed addresses are offered in the drop-down list.
    box->setCompleter(completer);
}

// True means that the load was accepted, not that the page has arrived.
bool TWebPanel::Navigate(const QUrl& url)
{
    // Nothing reaches the view that the open filter refuses: a javascript: address would
    // run in the origin of the page shown.
    if (!url.isValid() || !IsSafeAddress(url.toString()))
        return false;
    // Has to be worked out before EnsureView, which makes the view and deletes the welcome
    // browser; afterwards the answer would be false every time.
    const bool takesWelcome = !m_view && WelcomeBrowser(this);
    QWebEngineView* view = EnsureView();
    if (!takesWelcome) {
        view->load(url);
        return true;
    }
    // The welcome page the engine just took over goes first into the history (Back returns
    // to it), as when the engine showed it from the start.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(view, &QWebEngineView::loadFinished, this, [view, url, once] {
        // The load started below ends in loadFinished as well and would start itself again without
        // this. The handle is shared because it is known only after connect has returned, when the
        // lambda already holds its copy of the pointer.
        disconnect(*once);
        view->load(url);
    });
    return true;
}

void TWebPanel::Stop()
{
    if (m_view && m_busy)
        m_view->stop();
    // Clears the busy state at once instead of waiting for the engine to report; when the panel is
    // idle already, setBusy does nothing.
    setBusy(false);
}

// Returns an empty URL when there is no view, and for any data: address or about:blank.
// CurrentTitle relies on this and gives no title in those cases.
QUrl TWebPanel::CurrentUrl() const
{
    if (!m_view)
        return {};
    const QUrl url = m_view->url();
    // The welcome page is ours, not a page of the user's.
    if (url.scheme() == QLatin1String("data") || url == QUrl(QStringLiteral("about:blank")))
        return {};
    return url;
}

QString TWebPanel::CurrentTitle() const
{
    return m_view && !CurrentUrl().isEmpty() ? m_view->title() : QString();
}

// The running load is stopped only when there is a page to go back to; otherwise the call leaves
// it alone.
void TWebPanel::GoBack()
{
    if (!m_view || !m_view->history()->canGoBack())
        return;
    Stop();
    m_view->back();
}

void TWebPanel::GoForward()
{
    if (!m_view || !m_view->history()->canGoForward())
        return;
    Stop();
    m_view->forward();
}

void TWebPanel::Reload()
{
    Stop();
    if (m_view)
        m_view->reload();
}

void TWebPanel::GoToTypedAddress()
{
    // Copied before navigating, because the first navigation prepares the address box and so
    // clears its text.
    const QString address = IEAddress1->currentText().trimmed();
    if (address.isEmpty())
        return;
    const QUrl url = OpenableUrl(address);
    if (url.isEmpty()) {
        // A refused address ends here: it is not remembered, it stays in the box for correction,
        // and a page being loaded goes on loading.
        emit noticeRequested(StateText("Information"), RefusedAddressText(address), 4);
        return;
    }
    Stop();
    // Stored before the list is read again below, so that the new address is already in it. The
    // text is kept as typed, not in the form OpenableUrl made of it.
    RememberTypedURL(address);
    Navigate(url);
    // The list shows the typed addresses newest first.
    const QSignalBlocker quiet(IEAddress1);
    IEAddress1->clear();
    IEAddress1->addItems(ReadTypedURLs());
    // Clearing and refilling the list has changed the edit field, so the address is put back last.
    IEAddress1->setEditText(address);
}

void TWebPanel::SetBlockPopups(bool on)
{
    m_blockPopups = on;
    if (m_page)
        m_page->SetBlockPopups(on);
}

// Signals only a real change: when Stop has set false during a load, a later false for the same
// load emits nothing.
void TWebPanel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

bool TWebPanel::IsTextPageShown() const
{
    return pcWEB->currentWidget() == tsWEB02;
}

// The page is switched before the signal goes out, so a receiver that asks IsTextPageShown gets
// the new answer. The signal comes on every call, even when that page was already up.
void TWebPanel::ShowTextPage(bool textPage)
{
    pcWEB->setCurrentWidget(textPage ? tsWEB02 : tsWEB01);
    cmdREFont->setVisible(textPage);
    emit textPageShown(textPage);
}

void TWebPanel::SetAccessoriesVisible(bool on)
{
    PanelAcc->setVisible(on);
}

// The panel shows no message itself: it asks for a notice of 4 seconds, and whoever is connected
// to the signal displays it.
void TWebPanel::reportError(const QString& text)
{
    emit noticeRequested(StateText("Error"), text, 4);
}

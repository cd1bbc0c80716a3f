#pragma once

#include "web/page_views.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;
class QStackedLayout;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QWebEngineDownloadRequest;
class QWebEngineView;
class TMainCommands;
class THtmlHighlighter;
class TWebPage;

// The internal browser panel of the main window. The web view is made on first use: it
// starts a browser engine, which would slow every start of the program.
class TWebPanel : public QWidget {
    Q_OBJECT
public:
    explicit TWebPanel(QWidget* parent = nullptr);

    // Captions of the panel's own buttons, tabs and menu entries in the current language.
    void ApplyTexts();
    // Puts the commands into the panel's two tool bars and its drop-down buttons.
    void BuildToolBars(TMainCommands& commands, QMenu* viewMenu, QMenu* clearMenu, QMenu* mailMenu,
                       QMenu* imageMenu);

    // Loads the URL unless the open filter refuses it (false).
    bool Navigate(const QUrl& url);
    void Stop();
    // True while a page is loading.
    bool IsBusy() const { return m_busy; }
    QUrl CurrentUrl() const;
    QString CurrentTitle() const;
    // The view, nullptr until the first navigation.
    QWebEngineView* view() const { return m_view; }
    // The view, made now when it does not exist yet.
    QWebEngineView* EnsureView();

    // Navigation.
    void GoBack();
    void GoForward();
    void Reload();
    void GoHome();
    // Navigates to the address box's text (blanks around it removed) and remembers it
    // among the typed addresses; an address the open filter refuses gets a notice instead.
    void GoToTypedAddress();
    void SetBlockPopups(bool on);

    // Display.
    void SetScale(int index);
    void SetTextSize(int tag);
    void SetEncoding(const QString& name);
    void ScrollTo(int x, qint64 y);

    // The text page.
    void ShowPageView(TPageView view);
    void ShowPageSourceText();
    void ShowPageInformation();
    void ShowTextPage(bool textPage);
    bool IsTextPageShown() const;
    void ChooseTextFont();
    void SetAccessoriesVisible(bool on);

    // Files, mail, pictures, home page.
    void OpenLocalFile();
    void SavePageAs();
    void FindInPage();
    void MailPage();
    void MailAddress();
    void NewMail();
    void Snapshot();
    void Thumbnail();
    void AskHomePage();

    // Test hooks: a file chooser instead of the dialogs (empty answer: cancelled), the mail
    // program instead of xdg-email, and a search text instead of the find dialog.
    using TFileChooser = std::function<QString(const QString& caption, const QString& suggested)>;
    using TMailer = std::function<bool(const QStringList& arguments)>;
    static void SetFileChooser(TFileChooser chooser);
    // Whether a panel shows the welcome page when it is first shown. The program turns it on;
    // windows made without it (tests) start no browser engine until asked to.
    static void SetWelcomeOnFirstShow(bool on);
    static void SetMailer(TMailer mailer);

    // Controls, named as the window names them.
    QToolBar* tbWeb = nullptr;
    QToolBar* tbWebAddress = nullptr;
    QComboBox* IEAddress1 = nullptr;
    QLabel* pScale = nullptr;
    QComboBox* cScale = nullptr;
    QStackedWidget* pcWEB = nullptr;
    QWidget* tsWEB01 = nullptr;
    QWidget* tsWEB02 = nullptr;
    QPlainTextEdit* RichEditWB1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QList<QLabel*> sbWebPanels;
    QSplitter* spWB = nullptr;
    QTabWidget* PanelAcc = nullptr;
    QListWidget* lvEventLog = nullptr;
    QListWidget* HistoryListView1 = nullptr;
    QAction* cmdHome = nullptr;
    QAction* cmdREFont = nullptr;
    QAction* cmdHomePage = nullptr;
    QAction* cmdWebMail = nullptr;
    QAction* cmdWebImage = nullptr;
    QAction* mnuPageInformation = nullptr;
    QMenu* EncodingMenu = nullptr;
    QMenu* TextSizeMenu = nullptr;

signals:
    void noticeRequested(const QString& title, const QString& text, int seconds);
    // The page's title changed (the main window shows it in its caption).
    void pageTitleChanged(const QString& title);
    void backAvailable(bool on);
    void forwardAvailable(bool on);
    void busyChanged(bool busy);
    // Each line of the event log as it is added.
    void eventLogged(const QString& line);
    // The text page was filled by a view (tests wait for it).
    void textPageFilled();
    // The panel now shows the text page (true) or the browser page.
    void textPageShown(bool textPage);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildBody();
    void buildStatusBar(QWidget* holder);
    void buildMenus();
    void connectView();
    void logEvent(const QString& line);
    void onLoadStarted();
    void onLoadProgress(int percent);
    void onLoadFinished(bool ok);
    void onNavigationRequested(const QUrl& url, bool mainFrame);
    void updateSecurity();
    void refreshHistory();
    void setBusy(bool busy);
    void fillTextPage(const QStringList& lines, bool highlight);
    void collectPage(const std::function<void(const QVariant&)>& done);
    void reportError(const QString& text);
    void showWelcomePage();
    void onDownloadRequested(QWebEngineDownloadRequest* download);
    void showDownloadProgress(QWebEngineDownloadRequest* download);
    void checkTextSizeEntry(int tag);
    void reportCharacterSet(const QString& chosen);
    void readLocalFileIn(const QString& chosen);
    // Hands a picture of the page to `use`; the browser page is shown first when the text
    // page hides it. Nothing (after an error notice) when there is no picture.
    void withPagePicture(const std::function<void(const QImage&)>& use);
    QImage grabPage();
    void openImageViewer(const QImage& image);
    bool runMailer(const QStringList& arguments);
    QString chooseFile(const QString& caption, const QString& suggested, bool saving);

    QStackedLayout* m_stack = nullptr;
    QLabel* m_blank = nullptr;
    QWebEngineView* m_view = nullptr;
    TWebPage* m_page = nullptr;
    THtmlHighlighter* m_highlighter = nullptr;
    bool m_busy = false;
    bool m_blockPopups = true;
    bool m_welcomeShown = false;
    int m_textSizeTag = 2;
    QString m_encoding;
};

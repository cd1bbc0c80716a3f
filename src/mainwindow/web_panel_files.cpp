// The browser panel's files: opening and saving pages, mail, pictures, home page, welcome.
#include "mainwindow/main_web_panel.h"

#include "dialogs/frm_home_page.h"
#include "dialogs/frm_image_viewer.h"
#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/web_panel_welcome.h"
#include "settings/menu_mnemonic.h"
#include "settings/my_strings.h"
#include "system/registry_helpers.h"
#include "web/ui/web_page.h"
#include "web/welcome_page.h"
#include "web/web_profile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>
#include <memory>

namespace {

// How long a view that was hidden takes to draw its page again.
constexpr int kRedrawMs = 500;

// Holds the replacement for the file dialogs, one for the whole process and empty at first.
// Returning a reference lets the setter assign to the same object that chooseFile reads.
TWebPanel::TFileChooser& fileChooser()
{
    static TWebPanel::TFileChooser chooser;
    return chooser;
}

// Same pattern for the mail program: while it is empty, runMailer starts xdg-email.
TWebPanel::TMailer& mailer()
{
    static TWebPanel::TMailer program;
    return program;
}

// The private folder that holds pages handed to the mail program; it lasts as long as
// the program, since the mail program reads the attachment after we hand it over.
QTemporaryDir& mailFolder()
{
    // Created on first use; Qt replaces the X's with a unique ending and deletes the folder when
    // this static object is destroyed at exit.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/linkhoard-mail-XXXXXX"));
    return folder;
}

QWebEngineDownloadRequest::SavePageFormat saveFormatFor(const QString& path)
{
    // Lower case makes "Page.MHT" count as an archive. Other endings, and names without one, are
    // saved as a single HTML file.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mht") || suffix == QLatin1String("mhtml")
               ? QWebEngineDownloadRequest::MimeHtmlSaveFormat
               : QWebEngineDownloadRequest::SingleHtmlSaveFormat;
}

} // namespace

// Takes effect for every panel at once. Setting an empty function brings back Qt's own dialogs.
void TWebPanel::SetFileChooser(TFileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void TWebPanel::SetMailer(TMailer program)
{
    mailer() = std::move(program);
}

// Returns an empty string when the user cancels, which callers must check. An installed chooser is
// used for opening and saving alike and is not told which of the two it is.
QString TWebPanel::chooseFile(const QString& caption, const QString& suggested, bool saving)
{
    if (fileChooser())
        return fileChooser()(caption, suggested);
    return saving ? QFileDialog::getSaveFileName(this, caption, suggested)
                  : QFileDialog::getOpenFileName(this, caption, suggested);
}

// True from the detached start means only that the program was launched, not that a mail was
// written or sent.
bool TWebPanel::runMailer(const QStringList& arguments)
{
    if (mailer())
        return mailer()(arguments);
    // The page's title and address go as arguments of their own, never through a shell.
    return QProcess::startDetached(QStringLiteral("xdg-email"), arguments);
}

void TWebPanel::OpenLocalFile()
{
    const QString chosen = chooseFile(SplitMnemonic(ActionText("Open")).plain, QDir::homePath(), false);
    if (chosen.isEmpty())
        return;
    // Rejects folders as well as missing paths, since a chooser may return either.
    if (!QFileInfo(chosen).isFile()) {
        reportError(QStringLiteral("File not found: ") + chosen);
        return;
    }
    Stop();
    Navigate(QUrl::fromLocalFile(QFileInfo(chosen).absoluteFilePath()));
}

// Saves the page through the engine into a temporary name beside the target and moves it
// into place once complete, so that a failed save never leaves half a file.
static void savePageAtomically(QWebEnginePage* page, const QString& target,
                               const std::function<void(bool ok, const QString& error)>& done)
{
    // Lying beside the target, the partial file is on the same file system, which the final rename
    // needs. A leftover from an earlier attempt is removed first.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    auto* profile = page->profile();
    // Exists only to hold the profile connection. As a child of the page it disappears with it,
    // even if no download is ever announced.
    auto* watcher = new QObject(page);
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, watcher,
                     [watcher, partial, target, done](QWebEngineDownloadRequest* download) {
                         if (!download->isSavePageDownload())
                             return;
                         // The watcher has served its purpose once the save request is there;
                         // deleting it ends the connection, so later saves do not reach this
                         // callback.
                         watcher->deleteLater();
                         QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, download,
                                          [download, partial, target, done] {
                                              // Any end other than completion removes the partial
                                              // file and leaves an existing target untouched.
                                              if (download->state() != QWebEngineDownloadRequest::DownloadCompleted) {
                                                  QFile::remove(partial);
                                                  done(false, download->interruptReasonString());
                                                  return;
                                              }
                                              // Rename replaces an existing target in one step, so
                                              // a reader finds either the old file or the complete
                                              // new one.
                                              const bool moved = std::rename(QFile::encodeName(partial).constData(),
                                                                             QFile::encodeName(target).constData())
                                                                 == 0;
                                              if (!moved)
                                                  QFile::remove(partial);
                                              done(moved, moved ? QString() : QStringLiteral("Cannot write ") + target);
                                          });
                     });
    // Called after the watcher is connected, or the request could go unnoticed. The format comes
    // from the target's name, because the partial name always ends in "part" and would turn an
    // "mht" target into plain HTML.
    page->save(partial, saveFormatFor(target));
}

void TWebPanel::SavePageAs()
{
    if (!m_view || CurrentUrl().isEmpty())
        return;
    // The last part of the address path is the suggestion: "/docs/a.html" gives "a.html", while
    // "/docs/" gives nothing and falls back to "page.html".
    QString name = QFileInfo(CurrentUrl().path()).fileName();
    if (name.isEmpty())
        name = QStringLiteral("page.html");
    const QString target = chooseFile(SplitMnemonic(ActionText("Save")).plain, QDir::home().filePath(name), true);
    if (target.isEmpty())
        return;
    // Saving ends later, possibly after this panel is gone; the guarded pointer is then null and
    // the result is dropped.
    QPointer<TWebPanel> self(this);
    savePageAtomically(m_page, target, [self, target](bool ok, const QString& error) {
        if (!self)
            return;
        if (ok)
            self->logEvent(QStringLiteral("Saved : ") + target);
        else
            self->reportError(error);
    });
}

void TWebPanel::MailPage()
{
    if (!m_view || CurrentUrl().isEmpty())
        return;
    if (!mailFolder().isValid()) {
        reportError(QStringLiteral("No temporary folder for the mail attachment"));
        return;
    }
    const QString file = mailFolder().filePath(QStringLiteral("Site.html"));
    // Title and address are copied before the save, as the panel may show another page by the time
    // the mail program starts.
    const QString title = CurrentTitle();
    const QString address = CurrentUrl().toString();
    QPointer<TWebPanel> self(this);
    // The attachment is handed over only once the engine has written all of it.
    savePageAtomically(m_page, file, [self, file, title, address](bool ok, const QString& error) {
        if (!self)
            return;
        if (!ok) {
            self->reportError(error);
            return;
        }
        if (!self->runMailer({QStringLiteral("--subject"), title, QStringLiteral("--body"), address,
                              QStringLiteral("--attach"), file}))
            self->reportError(StringsText("The mail program could not be started"));
    });
}

void TWebPanel::MailAddress()
{
    if (CurrentUrl().isEmpty())
        return;
    if (!runMailer({QStringLiteral("--subject"), CurrentTitle(), QStringLiteral("--body"), CurrentUrl().toString()}))
        reportError(StringsText("The mail program could not be started"));
}

void TWebPanel::NewMail()
{
    // A bare mailto: address opens an empty message without recipient, subject or text.
    if (!runMailer({QStringLiteral("mailto:")}))
        reportError(StringsText("The mail program could not be started"));
}

// Hands a picture of the page to the given function, either at once or after the redraw delay. The
// function is not called at all when there is no page, no picture, or the panel is destroyed
// during the wait.
void TWebPanel::withPagePicture(const std::function<void(const QImage&)>& use)
{
    if (!m_view || CurrentUrl().isEmpty())
        return;
    if (!IsTextPageShown()) {
        if (const QImage image = grabPage(); !image.isNull())
            use(image);
        return;
    }
    // A hidden view has no picture: show it and give the engine a moment to draw it.
    ShowTextPage(false);
    QPointer<TWebPanel> self(this);
    // The function is copied into the timer's lambda because the caller has long returned when it
    // runs. The browser page stays visible afterwards.
    QTimer::singleShot(kRedrawMs, this, [self, use] {
        if (!self)
            return;
        if (const QImage image = self->grabPage(); !image.isNull())
            use(image);
    });
}

QImage TWebPanel::grabPage()
{
    // Needs an existing view. A null picture is reported here, so callers only have to skip it.
    const QImage image = m_view->grab().toImage();
    if (image.isNull())
        reportError(StringsText("No picture of the page could be taken"));
    return image;
}

void TWebPanel::Snapshot()
{
    withPagePicture([this](const QImage& image) { openImageViewer(image); });
}

void TWebPanel::Thumbnail()
{
    withPagePicture([this](const QImage& image) {
        // The picture is fitted into 200 by 150 with its proportions kept: 1200 by 600 is scaled
        // by 1/6 to 200 by 100. A picture smaller than the box is enlarged.
        openImageViewer(image.scaled(QSize(200, 150), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
}

void TWebPanel::openImageViewer(const QImage& image)
{
    TfrmImageViewer viewer(image, window());
    ExecCommandDialog(viewer);
}

void TWebPanel::AskHomePage()
{
    TfrmDialog dialog(GetBrowserStartPage(), CurrentUrl().toString(), window());
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return;
    // The start page is written only after the dialog was accepted; cancelling keeps the stored
    // one.
    SetBrowserStartPage(dialog.NewHomePage());
}

void TWebPanel::GoHome()
{
    Stop();
    // A start page of blanks counts as none and leads to the welcome page. Otherwise fromUserInput
    // completes what was typed, such as a host name without a scheme.
    const QString start = GetBrowserStartPage().trimmed();
    if (start.isEmpty()) {
        showWelcomePage();
        return;
    }
    Navigate(QUrl::fromUserInput(start));
}

void TWebPanel::showWelcomePage()
{
    const QString html = BuildWelcomePage(CollectWelcomeValues(LinkhoardWebProfileFolder()));
    // Once the engine runs, it shows the welcome page itself and no text browser is needed.
    if (m_view) {
        m_view->setHtml(html);
        return;
    }
    // Starting the engine costs about a second of this thread: our own page does without it
    // until a page is to be browsed (EnsureView then shows this page in the engine).
    QTextBrowser* welcome = WelcomeBrowser(this);
    // Made on the first call only; later calls find it again and just renew its HTML, so the stack
    // does not collect copies.
    if (!welcome) {
        welcome = new QTextBrowser(this);
        welcome->setObjectName(QString::fromLatin1(kWelcomeBrowserName));
        // Keeps the text browser from loading a clicked link into itself, as it cannot show real
        // web pages.
        welcome->setOpenLinks(false);
        welcome->setFrameShape(QFrame::NoFrame);
        m_stack->addWidget(welcome);
    }
    welcome->setHtml(html);
    m_stack->setCurrentWidget(welcome);
    PrepareAddressBox(IEAddress1);
}

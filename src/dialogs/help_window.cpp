/*
 * Finds a help page on disk and shows it in a text browser window. ShowHelpTopic turns a number
 * into a file name and passes it to ShowHelpPage, which picks the page or the index and then
 * reuses or replaces the one window it remembers. If no page is found, it returns before touching
 * that window.
 */
#include "dialogs/help_window.h"

#include "platform/app_paths.h"
#include "product_version.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The named page, else the index; empty when there is neither.
QString HelpPage(const QString& folder, const QString& pageName)
{
    for (const QString& name : {pageName, QStringLiteral("index.html")}) {
        // Folder and name are joined as they are, so the folder must end with a separator. An
        // empty page name yields the folder itself, which is not a file, and the index is tried
        // next.
        const QString path = folder + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QWidget* NewHelpWindow(QWidget* owner)
{
    // A child window of the asking window, so a modal dialog does not block it.
    auto* window = new QWidget(owner, Qt::Window);
    window->setObjectName(QStringLiteral("frmHelp"));
    window->resize(720, 560);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    // Runs on every change of page, followed links included, so the window title keeps up with the
    // page shown.
    QObject::connect(browser, &QTextBrowser::sourceChanged, window, [window, browser] {
        const QString title = browser->documentTitle();
        window->setWindowTitle(title.isEmpty() ? QString::fromLatin1(kProductTitle) + QStringLiteral(" Help") : title);
    });
    return window;
}

} // namespace

void ShowHelpTopic(int context, QWidget* parent)
{
    ShowHelpPage(QString::number(context) + QStringLiteral(".html"), parent);
}

void ShowHelpPage(const QString& pageName, QWidget* parent)
{
    // A QPointer turns null by itself when the owner is destroyed and takes its child window
    // along, so no stale pointer is left between calls.
    static QPointer<QWidget> current;
    const QString folder = ShippedResourceFolder(QStringLiteral("help"));
    if (folder.isEmpty())
        return;
    const QString page = HelpPage(folder, pageName);
    if (page.isEmpty())
        return;

    QWidget* owner = parent ? parent->window() : nullptr;
    if (current && current->parentWidget() != owner) {
        // Kept per asking window; a closed one is only hidden and reused.
        current->hide();
        current->deleteLater();
        // deleteLater leaves the object alive until the event loop runs, so the pointer is cleared
        // by hand; otherwise the dying window would be shown again below.
        current = nullptr;
    }
    if (!current)
        current = NewHelpWindow(owner);
    auto* browser = current->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
    browser->setSearchPaths({folder});
    browser->setSource(QUrl::fromLocalFile(page));
    current->show();
    current->raise();
    current->activateWindow();
}

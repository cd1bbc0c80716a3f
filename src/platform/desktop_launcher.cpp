/*
 * Filters addresses and hands them, or a new mail, to the launcher the caller passes in.
 * OpenAddress relies on OpenableUrl, which checks the text first and then the URL made from it. A
 * single process-wide slot holds the launcher of the current override.
 */
#include "platform/desktop_launcher.h"

#include <QFileInfo>

namespace {

TDesktopLauncher*& OverrideSlot()
{
    static TDesktopLauncher* launcher = nullptr;
    return launcher;
}

bool AllowedScheme(const QUrl& url)
{
    static const QStringList allowed = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                        QStringLiteral("file"), QStringLiteral("about")};
    return allowed.contains(url.scheme().toLower());
}

} // namespace

TDesktopLauncherOverride::TDesktopLauncherOverride(TDesktopLauncher& launcher)
    : m_previous(OverrideSlot())
{
    // The slot keeps only a pointer, so the launcher must outlive the override. Nested overrides
    // must end in reverse order, as each puts back what it found.
    OverrideSlot() = &launcher;
}

TDesktopLauncherOverride::~TDesktopLauncherOverride()
{
    OverrideSlot() = m_previous;
}

TDesktopLauncher* TDesktopLauncherOverride::Current()
{
    return OverrideSlot();
}

bool IsSafeAddress(const QString& address)
{
    return IsBrowsableAddress(address);
}

QUrl OpenableUrl(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (!IsSafeAddress(trimmed))
        return {};
    const QFileInfo file(trimmed);
    const QUrl url = file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl::fromUserInput(trimmed);
    // The desktop and the web engine act on the URL, not on the text.
    if (!url.isValid() || !AllowedScheme(url))
        return {};
    return url;
}

bool OpenAddress(TDesktopLauncher& launcher, const QString& address, TBrowserWindow window, QObject* context,
                 TLaunchReport report)
{
    const QUrl url = OpenableUrl(address);
    if (url.isEmpty())
        return false;
    launcher.OpenInBrowser(window == TBrowserWindow::New ? address.trimmed() : url.toString(), window, context,
                           std::move(report));
    return true;
}

bool ComposeMail(TDesktopLauncher& launcher, const QString& to, const QString& subject)
{
    if (launcher.StartProgram(QStringLiteral("xdg-email"), {QStringLiteral("--subject"), subject, to}))
        return true;
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(to);
    // Encoded so that the subject cannot start another mail field: "Q&A" becomes "Q%26A".
    mail.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)),
                  QUrl::StrictMode);
    return launcher.OpenUrl(mail);
}

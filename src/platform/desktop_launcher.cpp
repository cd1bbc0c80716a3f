#include "platform/desktop_launcher.h"

#include "platform/browser_command.h"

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

TLaunchResult OpenAddress(TDesktopLauncher& launcher, const QString& address)
{
    const QString trimmed = address.trimmed();
    if (!IsSafeAddress(trimmed))
        return TLaunchResult::Unsafe;
    const QFileInfo file(trimmed);
    const QUrl url = file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl::fromUserInput(trimmed);
    // What the text turned into is checked too: the desktop acts on the URL, not the text.
    if (!url.isValid() || !AllowedScheme(url))
        return TLaunchResult::Unsafe;
    return launcher.OpenUrl(url) ? TLaunchResult::Opened : TLaunchResult::Failed;
}

TLaunchResult OpenAddressInNewWindow(TDesktopLauncher& launcher, const QString& address)
{
    const QString trimmed = address.trimmed();
    if (!IsSafeAddress(trimmed))
        return TLaunchResult::Unsafe;
    return launcher.OpenInNewWindow(trimmed) ? TLaunchResult::Opened : TLaunchResult::Failed;
}

bool ComposeMail(TDesktopLauncher& launcher, const QString& to, const QString& subject)
{
    if (launcher.StartProgram(QStringLiteral("xdg-email"), {QStringLiteral("--subject"), subject, to}))
        return true;
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(to);
    mail.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)),
                  QUrl::StrictMode);
    return launcher.OpenUrl(mail);
}

/*
 * Finds the desktop's browser, starts it with an address, and reports its path or version. Opening
 * and the path go through RequireBrowser and throw when there is no browser, while the version
 * functions answer with empty text on failure.
 */
#include "system/browser_helpers.h"

#include "system/text_helpers.h"

#include <QProcess>

namespace {

constexpr int kVersionTimeoutMs = 3000;

TBrowserCommand RequireBrowser()
{
    TBrowserCommand command = FindBrowserCommand();
    if (command.isEmpty())
        throw EBrowserError("No web browser was found. Set the BROWSER environment variable or a default browser of the desktop.");
    return command;
}

} // namespace

void OpenInNewBrowser(const QString& address)
{
    // Checked before the search, so an unsuitable address is reported as such even where no
    // browser is installed.
    if (!IsBrowsableAddress(address))
        throw EBrowserError(QStringLiteral("The address \"%1\" cannot be opened in a browser.").arg(address).toStdString());
    const TBrowserCommand command = RequireBrowser();
    if (!QProcess::startDetached(command.Program, BrowserArguments(command, address)))
        throw EBrowserError(QStringLiteral("The browser \"%1\" could not be started.").arg(command.Program).toStdString());
}

QString GetBrowserPath()
{
    return RequireBrowser().Program;
}

QString GetBrowserVersion()
{
    return BrowserVersionOf(FindBrowserCommand());
}

QString BrowserVersionOf(const TBrowserCommand& command)
{
    if (command.isEmpty())
        return {};
    QProcess process;
    process.start(command.Program, {QStringLiteral("--version")}, QIODevice::ReadOnly);
    // Blocks the calling thread for up to 3 seconds, and for up to 3 more after the kill while the
    // process ends. A program that fails to start also makes the wait return false and so gives
    // empty text.
    if (!process.waitForFinished(kVersionTimeoutMs)) {
        process.kill();
        process.waitForFinished(kVersionTimeoutMs);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return TrimBlanks(QString::fromLocal8Bit(process.readAllStandardOutput()).section(u'\n', 0, 0));
}

QString RequestBrowserWindowInfo(const QString& service)
{
    Q_UNUSED(service);
    return {};
}

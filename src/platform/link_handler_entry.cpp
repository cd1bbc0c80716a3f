/*
 * Writes the desktop entry for the link scheme and registers it with xdg-mime. InstallLinkHandler
 * builds the Exec value, compares it with the one on disk and stops when they match. Otherwise it
 * saves the entry and then runs xdg-mime, whose result is not looked at.
 */
#include "platform/link_handler_entry.h"

#include "platform/app_paths.h"
#include "platform/desktop_entry_text.h"
#include "platform/owner_only_file.h"
#include "product_version.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int kXdgMimeTimeoutMs = 2000;

QString schemeMimeType()
{
    return QStringLiteral("x-scheme-handler/") + QString::fromLatin1(kHandOverScheme);
}

// The Exec value of an existing entry, as written (escaped); empty without one.
QByteArray writtenExec(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        // Only the first Exec line found counts, in whichever group it stands.
        const QByteArray line = file.readLine(64 * 1024).trimmed();
        if (line.startsWith("Exec="))
            return line.mid(5).trimmed();
    }
    return {};
}

void registerAsSchemeHandler()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return;
    QProcess process;
    process.start(xdgMime, {QStringLiteral("default"), QString::fromLatin1(kLinkHandlerEntryName), schemeMimeType()});
    // This blocks the caller, for up to two seconds here and two more after the kill, which lets
    // the process be reaped before QProcess goes.
    if (!process.waitForFinished(kXdgMimeTimeoutMs)) {
        process.kill();
        process.waitForFinished(kXdgMimeTimeoutMs);
    }
}

} // namespace

QString LinkHandlerEntryPath()
{
    return XdgDataHome() + QStringLiteral("/applications/") + QString::fromLatin1(kLinkHandlerEntryName);
}

QString LinkHandlerExec(const QString& launcher)
{
    // "%u" is added after the quoting, or its percent sign would be doubled and the desktop would
    // not put the link there.
    return DesktopExecProgram(launcher) + QStringLiteral(" --from-link %u");
}

bool InstallLinkHandler(const QString& launcher)
{
    const QString path = LinkHandlerEntryPath();
    const QString exec = DesktopEntryString(LinkHandlerExec(launcher));
    // Both sides are in escaped form. A missing entry reads as empty, which cannot match because
    // the value always holds "--from-link".
    if (writtenExec(path) == exec.toUtf8())
        return false;
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n");
    text += QStringLiteral("Name=") + QString::fromLatin1(kProductTitle) + QLatin1Char('\n');
    text += QStringLiteral("Comment=Adds a page sent from a web browser\n");
    text += QStringLiteral("Exec=") + exec + QLatin1Char('\n');
    text += QStringLiteral("MimeType=") + schemeMimeType() + QStringLiteral(";\n");
    text += QStringLiteral("NoDisplay=true\n"
                           "Terminal=false\n");
    try {
        SaveOwnerOnlyFile(path, text.toUtf8());
    } catch (const std::exception&) {
        return false;
    }
    // The entry must be on disk first, as xdg-mime is given only its file name.
    registerAsSchemeHandler();
    return true;
}

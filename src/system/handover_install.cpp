/*
 * Prepares what a browser needs to hand a page over: a context-menu key in the user's registry,
 * the script that the key names and, when run from a build tree, a link handler. The script writes
 * the page's title and address to the hand-over file and then runs the launcher from the program
 * folder. InstallBrowserHandOver drives it all; a later run rewrites the script but leaves an
 * existing key alone.
 */
#include "system/handover_install.h"

#include "platform/app_paths.h"
#include "platform/code_page.h"
#include "platform/link_handler_entry.h"
#include "platform/owner_only_file.h"
#include "platform/registry.h"
#include "product_version.h"
#include "system/handover_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QString doubledQuotes(QString text)
{
    return text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
}

void writeContextMenuKey(const QString& scriptPath)
{
    const QString key = QString::fromLatin1(kMenuExtKey) + QLatin1Char('\\') + ContextMenuEntryName();
    TRegistry registry(HKEY_CURRENT_USER);
    // The check for an existing key comes first because OpenKey with true creates a missing one;
    // in the other order the key would be found each time.
    if (registry.KeyExists(key) || !registry.OpenKey(key, true))
        return;
    registry.WriteString(QString(), scriptPath);
    // The length is passed because the bytes hold zeros, at which a plain C string would end.
    registry.WriteBinaryData(QStringLiteral("Context"), QByteArray("\x0B\x00\x00\x00", 4));
}

} // namespace

QString ContextMenuEntryName()
{
    return QStringLiteral("Add to ") + QString::fromLatin1(kProductTitle);
}

QByteArray PageScriptText(const QString& configFolder, const QString& programFolder)
{
    // The script drops its file object before it runs the launcher, so that the file is closed by
    // the time it is read. In the run line a doubled quote stands for one quote inside the string:
    // for the folder /opt/x/ the command is "/opt/x/linkhoardsvc" with its quotes, which keeps a
    // path with blanks in one piece.
    const QStringList lines = {
        QStringLiteral("<script language=\"VBScript\">"),
        QStringLiteral("Dim ss, ow, od, dn, da"),
        QStringLiteral("Set ow = window.external.menuArguments"),
        QStringLiteral("Set od = ow.document"),
        QStringLiteral("dn = od.Title"),
        QStringLiteral("da = od.URL"),
        QStringLiteral("Set fso = CreateObject(\"Scripting.FileSystemObject\")"),
        QStringLiteral("Set f = fso.CreateTextFile(\"") + doubledQuotes(configFolder) + QStringLiteral("linkhoard.tmp\")"),
        QStringLiteral("f.WriteLine dn"),
        QStringLiteral("f.WriteLine da"),
        QStringLiteral("Set f = Nothing"),
        QStringLiteral("Set fso = Nothing"),
        QStringLiteral("Set ss = CreateObject(\"WScript.Shell\")"),
        QStringLiteral("ss.run \"\"\"") + doubledQuotes(programFolder) + QStringLiteral("linkhoardsvc\"\"\",1"),
        QStringLiteral("Set ss = nothing"),
        QStringLiteral("</script>"),
    };
    return ToSystemCodePage(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void InstallContextMenuHandOver(const QString& appDataFolder, const QString& programFile)
{
    const QString folder = HandOverConfigFolder(appDataFolder);
    const QString script = folder + QStringLiteral("linkhoard.htm");
    // The registry and the script have separate try blocks, so a failed key does not keep the
    // script from being written.
    try {
        QDir().mkpath(folder);
        writeContextMenuKey(script);
    } catch (const std::exception&) {
        // A hive that cannot be written leaves the menu without its entry.
    }
    try {
        const QString programFolder = QFileInfo(programFile).absolutePath() + QLatin1Char('/');
        SaveOwnerOnlyFile(script, PageScriptText(folder, programFolder));
    } catch (const std::exception&) {
        // Without the script the menu entry does nothing; the program runs as ever.
    }
}

void InstallBrowserHandOver(const QString& appDataFolder, const QString& programFile)
{
    InstallContextMenuHandOver(appDataFolder, programFile);
    // An installed program's package declares the link handler for every user; a build
    // tree has no such entry and registers its own launcher for this user.
    const QString programFolder = QFileInfo(programFile).absolutePath();
    if (BuildSourceTree(programFolder).isEmpty())
        return;
    const QFileInfo launcher(programFolder + QStringLiteral("/linkhoardsvc"));
    if (launcher.isFile() && launcher.isExecutable())
        InstallLinkHandler(launcher.absoluteFilePath());
}

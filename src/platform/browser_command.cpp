/*
 * Chooses the browser command and builds the argument list that opens an address with it.
 * FindBrowserCommand tries the settings' override, then the BROWSER variable, then the desktop's
 * default, and resolves each program to a full path before accepting it. Desktop Exec lines are
 * first turned into the same form as the other commands, with kAddressMark where the address goes,
 * so BrowserArguments can treat them all alike. NoBrowserReason looks at the same sources in the
 * same order to explain an empty result. The override is the only state that changes, and a mutex
 * guards it.
 */
#include "platform/browser_command.h"

#include "settings/my_strings.h"
#include "system/text_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr int kQueryTimeoutMs = 2000;

// Guards gOverride. Readers copy the string under the lock and work on the copy, so the lock is
// not held while programs are searched for or helpers run.
QMutex gOverrideMutex;
QString gOverride;

// A name with a slash is taken as a path and must be an executable file; a bare name is looked up
// in PATH. Empty means not found, which callers see through TBrowserCommand::isEmpty().
QString FindProgram(const QString& program)
{
    if (program.isEmpty())
        return {};
    if (program.contains(u'/')) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// First line of what a helper program prints; empty when it fails or is missing.
QString QueryOutput(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return {};
    QProcess process;
    process.start(path, arguments, QIODevice::ReadOnly);
    // Also false when the program could not be started. A hanging helper holds the caller for 2
    // seconds, plus up to 2 more for the wait after kill(), which lets the process end before its
    // object is destroyed.
    if (!process.waitForFinished(kQueryTimeoutMs)) {
        process.kill();
        process.waitForFinished(kQueryTimeoutMs);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return TrimBlanks(QString::fromLocal8Bit(process.readAllStandardOutput()).section(u'\n', 0, 0));
}

// The value of `key` in the group `group` of a desktop-style INI file; empty when absent.
QString DesktopFileValue(const QString& path, const QString& group, const QString& key)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString header = u'[' + group + u']';
    const QString prefix = key + u'=';
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Each header line switches the group on or off. An Exec line under "[Desktop Action
        // new-window]" is therefore not mistaken for the one under "[Desktop Entry]".
        if (line.startsWith(u'['))
            inGroup = line == header;
        else if (inGroup && line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return {};
}

// The handler of http addresses named in the desktop's mimeapps.list files, for desktops
// without the xdg tools.
QString HttpHandlerFromMimeApps()
{
    QStringList lists = QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, QStringLiteral("mimeapps.list"));
    lists += QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, QStringLiteral("mimeapps.list"));
    for (const QString& list : std::as_const(lists)) {
        const QString value = DesktopFileValue(list, QStringLiteral("Default Applications"),
                                               QStringLiteral("x-scheme-handler/http"));
        // The value may list several handlers, as in "gone.desktop;firefox.desktop;". Those
        // without an installed desktop file are passed over, so here the second is returned if it
        // is installed.
        for (const QString& name : value.split(u';', Qt::SkipEmptyParts)) {
            if (!QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name).isEmpty())
                return name;
        }
    }
    return {};
}

// Asks the cheapest authority first and goes on only while the answer is empty: xdg-settings, then
// xdg-mime, then the mimeapps.list files.
QString DefaultBrowserDesktopFile()
{
    QString name = QueryOutput(QStringLiteral("xdg-settings"), {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    if (name.isEmpty()) {
        name = QueryOutput(QStringLiteral("xdg-mime"),
                           {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/http")});
    }
    if (name.isEmpty())
        name = HttpHandlerFromMimeApps();
    // Anything that is not a desktop file name, an empty answer included, ends here as "no default
    // browser".
    if (!name.endsWith(QStringLiteral(".desktop")))
        return {};
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
}

QString DesktopExec(const QString& desktopFile)
{
    return DesktopFileValue(desktopFile, QStringLiteral("Desktop Entry"), QStringLiteral("Exec"));
}

bool TakesNewWindowOption(const QString& program)
{
    static const QStringList kKnown = {
        QStringLiteral("firefox"),       QStringLiteral("firefox-esr"),     QStringLiteral("chromium"),
        QStringLiteral("chromium-browser"), QStringLiteral("google-chrome"), QStringLiteral("google-chrome-stable"),
        QStringLiteral("brave-browser"), QStringLiteral("vivaldi"),         QStringLiteral("microsoft-edge"),
        QStringLiteral("opera")};
    // Compares the bare file name, so "/usr/bin/firefox" matches "firefox". The comparison is
    // exact, including case.
    return kKnown.contains(QFileInfo(program).fileName());
}

} // namespace

void SetBrowserCommandOverride(const QString& command)
{
    const QMutexLocker lock(&gOverrideMutex);
    gOverride = command;
}

TBrowserCommand ParseBrowserCommand(const QString& commandLine)
{
    // splitCommand honours double quotes, so a program path with spaces stays in one piece when
    // quoted.
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return {};
    TBrowserCommand command;
    command.Program = parts.takeFirst();
    command.Arguments = parts;
    return command;
}

// For "/usr/bin/firefox %u" this gives that program, the argument "%s" and the new-window option.
// BrowserArguments then yields "--new-window" followed by the address.
TBrowserCommand CommandFromDesktopExec(const QString& exec)
{
    TBrowserCommand parsed = ParseBrowserCommand(exec);
    if (parsed.isEmpty())
        return {};
    TBrowserCommand command;
    command.Program = parsed.Program;
    // An Exec line that already has the option keeps it among its arguments; setting it here too
    // would pass it twice.
    if (TakesNewWindowOption(parsed.Program) && !parsed.Arguments.contains(QStringLiteral("--new-window")))
        command.NewWindowOption = QStringLiteral("--new-window");
    for (const QString& argument : std::as_const(parsed.Arguments)) {
        if (argument == u"%u" || argument == u"%U" || argument == u"%f" || argument == u"%F") {
            command.Arguments.append(QString::fromLatin1(kAddressMark));
            continue;
        }
        // Other field codes (%i %c %k and the deprecated ones) stand alone and are dropped.
        if (argument.size() == 2 && argument.startsWith(u'%') && argument != u"%%")
            continue;
        QString plain = argument;
        plain.replace(QStringLiteral("%%"), QStringLiteral("%"));
        command.Arguments.append(plain);
    }
    return command;
}

TBrowserCommand FindBrowserCommand()
{
    QString configured;
    {
        const QMutexLocker lock(&gOverrideMutex);
        configured = gOverride;
    }
    // An override that is not blank is final: if its program is missing, the result is empty and
    // neither BROWSER nor the desktop is asked. NoBrowserReason can then name that program.
    if (!TrimBlanks(configured).isEmpty()) {
        TBrowserCommand command = ParseBrowserCommand(configured);
        command.Program = FindProgram(command.Program);
        // A fresh empty command is returned so that no arguments are left over without a program.
        return command.isEmpty() ? TBrowserCommand{} : command;
    }

    const QString fromEnvironment = QProcessEnvironment::systemEnvironment().value(QStringLiteral("BROWSER"));
    // Unlike the override, entries whose program is missing are skipped, and if none is found the
    // desktop's default is still tried.
    for (const QString& entry : fromEnvironment.split(u':', Qt::SkipEmptyParts)) {
        TBrowserCommand command = ParseBrowserCommand(entry);
        command.Program = FindProgram(command.Program);
        if (!command.isEmpty())
            return command;
    }

    // Each step passes an empty string on when it finds nothing, so no checks are needed in
    // between.
    TBrowserCommand command = CommandFromDesktopExec(DesktopExec(DefaultBrowserDesktopFile()));
    command.Program = FindProgram(command.Program);
    return command.isEmpty() ? TBrowserCommand{} : command;
}

QString NoBrowserReason()
{
    QString configured;
    {
        const QMutexLocker lock(&gOverrideMutex);
        configured = gOverride;
    }
    // Must test the sources in the order FindBrowserCommand uses, or the notice would blame the
    // wrong one.
    if (!TrimBlanks(configured).isEmpty()) {
        return FormatText(StringsText("The browser program %s was not found."),
                          QLatin1Char('"') + ParseBrowserCommand(configured).Program + QLatin1Char('"'));
    }
    const QString fromEnvironment = QProcessEnvironment::systemEnvironment().value(QStringLiteral("BROWSER"));
    if (!TrimBlanks(fromEnvironment).isEmpty())
        return FormatText(StringsText("No program the BROWSER variable names (%s) was found."), fromEnvironment);
    return StringsText("No web browser was found. Set the BROWSER environment variable or a default browser of the "
                       "desktop.");
}

QStringList BrowserArguments(const TBrowserCommand& command, const QString& address, TBrowserWindow window)
{
    const QString mark = QString::fromLatin1(kAddressMark);
    QStringList arguments;
    if (window == TBrowserWindow::New && !command.NewWindowOption.isEmpty())
        arguments.append(command.NewWindowOption);
    bool placed = false;
    for (const QString& argument : command.Arguments) {
        // The mark may be part of a longer argument: "--app=%s" becomes "--app=" plus the address.
        // The address is not split again, so spaces in it do no harm.
        if (argument.contains(mark)) {
            QString filled = argument;
            filled.replace(mark, address);
            arguments.append(filled);
            placed = true;
        } else {
            arguments.append(argument);
        }
    }
    if (!placed)
        arguments.append(address);
    return arguments;
}

bool IsBrowsableAddress(const QString& address)
{
    if (TrimBlanks(address).isEmpty() || address.startsWith(u'-'))
        return false;
    // Refuses control characters anywhere in the address, line breaks and tabs included; an
    // ordinary space is allowed.
    for (const QChar c : address) {
        if (c.unicode() < u' ' || c.unicode() == 0x7F)
            return false;
    }
    const qsizetype colon = address.indexOf(u':');
    const QString scheme = colon > 0 ? address.left(colon).toLower() : QString();
    // One letter before the colon is a drive, and digits after it a port: no scheme then.
    const bool portFollows = colon >= 0 && colon + 1 < address.size() && address.at(colon + 1).isDigit();
    // "localhost:8080" has a digit after the colon and "C:\page.htm" only one letter before it, so
    // both count as having no scheme and are accepted. "mailto:me" has a scheme, and it is not in
    // the list below, so it is refused.
    const bool hasScheme = scheme.size() > 1 && !portFollows
        && std::all_of(scheme.cbegin(), scheme.cend(), [](QChar c) {
               return c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.';
           });
    if (!hasScheme)
        return true;
    static const QStringList kAllowed = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                         QStringLiteral("file"), QStringLiteral("about")};
    return kAllowed.contains(scheme);
}

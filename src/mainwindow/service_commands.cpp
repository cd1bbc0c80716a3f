/*
 * Connects five menu commands to tools of the desktop. The constructor registers a handler for
 * each command name in the form's command table, and each handler then either shows a message,
 * starts a program or opens an address through the desktop launcher. Programs are picked from
 * candidate lists that depend on the current desktop.
 */
#include "mainwindow/service_commands.h"

#include "dialogs/message_box.h"
#include "mainwindow/frm_main.h"
#include "platform/app_paths.h"
#include "platform/desktop_programs.h"
#include "platform/ui/desktop_services_launcher.h"
#include "settings/my_strings.h"

#include <QAction>
#include <QUrl>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

namespace {

QString currentDesktop()
{
    // Gives an empty string when the variable is not set, and the candidate functions get that as
    // it is.
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP");
}

void startFirst(const QStringList& candidates)
{
    // Candidates are tried as a list; when none is found the name is empty and nothing is started.
    const QString program = FirstProgramOnPath(candidates);
    if (!program.isEmpty())
        DesktopLauncher().StartProgram(program, {});
}

} // namespace

// The form is the QObject parent and deletes this object, so the reference to it stays valid.
TServiceCommands::TServiceCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    // The form's command table must exist before this object is created, as it is dereferenced at
    // once.
    TMainCommands& c = *form.Commands;
    c.Provide(QStringLiteral("mnuShowInternetExplorerversion"), this,
              &TServiceCommands::mnuShowInternetExplorerversionClick);
    c.Provide(QStringLiteral("mnuShowInternetOptions"), this, &TServiceCommands::mnuShowInternetOptionsClick);
    c.Provide(QStringLiteral("mnuOpenFolders"), this, &TServiceCommands::mnuOpenFoldersClick);
    c.Provide(QStringLiteral("mnuOpenRegistry"), this, &TServiceCommands::mnuOpenRegistryClick);
    c.Provide(QStringLiteral("mnuOpenOutlook"), this, &TServiceCommands::mnuOpenOutlookClick);
}

void TServiceCommands::mnuShowInternetExplorerversionClick()
{
    // The caption is the menu text without its mnemonic marks. The text is a copy, so the action
    // keeps its own.
    const QString caption = (*FForm.Commands)[QStringLiteral("mnuShowInternetExplorerversion")]->text().remove(
        QLatin1Char('&'));
    TMessageBox::Information(&FForm, caption,
                             OptionsText("Internal Browser") + QStringLiteral(": Qt WebEngine ")
                                 + QString::fromLatin1(qWebEngineVersion()) + QStringLiteral(" (Chromium ")
                                 + QString::fromLatin1(qWebEngineChromiumVersion()) + QLatin1Char(')'));
}

void TServiceCommands::mnuShowInternetOptionsClick()
{
    startFirst(SettingsProgramCandidates(currentDesktop()));
}

void TServiceCommands::mnuOpenFoldersClick()
{
    DesktopLauncher().OpenUrl(QUrl::fromLocalFile(ProgramFolder()));
}

void TServiceCommands::mnuOpenRegistryClick()
{
    startFirst(TerminalProgramCandidates(currentDesktop()));
}

void TServiceCommands::mnuOpenOutlookClick()
{
    // A mail address with no recipient, which leaves the choice of program to the desktop's
    // handler for mailto.
    DesktopLauncher().OpenUrl(QUrl(QStringLiteral("mailto:")));
}

#include "mainwindow/help_commands.h"

#include "dialogs/help_window.h"
#include "dialogs/message_box.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/open_bookmark_launch.h"
#include "settings/product_info.h"

#include <QAction>
#include <QUrl>

THelpCommands::THelpCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    TMainCommands& c = *form.Commands;
    const auto on = [this, &c](const char* name, void (THelpCommands::*slot)()) {
        c.Provide(QString::fromLatin1(name), this, slot);
    };
    on("mnuHelp1", &THelpCommands::mnuHelp1Click);
    on("mnuHomepage", &THelpCommands::mnuHomepageClick);
    on("mnuBagreport", &THelpCommands::mnuBagreportClick);
    on("mnuAbout", &THelpCommands::mnuAboutClick);
}

void THelpCommands::mnuHelp1Click()
{
    ShowHelpTopic(HelpContextMain, &FForm);
}

void THelpCommands::mnuHomepageClick()
{
    LaunchDesktopUrl(QUrl(QString::fromLatin1(kProductHomePage)));
}

void THelpCommands::mnuBagreportClick()
{
    const QString address = QString::fromLatin1(kSupportAddress);
    const QString subject = QString::fromLatin1(kBugReportSubject);
    if (StartDesktopProgram(QStringLiteral("xdg-email"), {QStringLiteral("--subject"), subject, address}))
        return;
    LaunchDesktopUrl(QUrl(QStringLiteral("mailto:%1?subject=%2")
                              .arg(address, QString::fromLatin1(QUrl::toPercentEncoding(subject)))));
}

QString THelpCommands::AboutText()
{
    return QStringLiteral("%1 %2\n\nA bookmark manager: categories, bookmarks, link checks, "
                          "imports and exports.\n\n%3\nHome page: %4\nSupport: %5")
        .arg(QString::fromLatin1(kProductTitle), QString::fromLatin1(kProductVersion),
             QStringLiteral("\u00A9 ") + QString::fromLatin1(kProductMaker),
             QString::fromLatin1(kProductHomePage), QString::fromLatin1(kSupportAddress));
}

void THelpCommands::mnuAboutClick()
{
    QString caption = FForm.Commands->find(QStringLiteral("mnuAbout"))->text();
    caption.remove(QLatin1Char('&'));
    TMessageBox::Information(&FForm, caption, AboutText());
}

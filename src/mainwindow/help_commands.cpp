/*
 * Connects the Help menu's commands to the shipped help pages, the clipboard and the about box.
 * The constructor registers each handler under its command name with the form's Commands, which
 * must therefore exist before this object is built. After that the handlers work independently:
 * they keep no state beyond the reference to the form, which they pass on to whatever they open
 * and use for their notices.
 */
#include "mainwindow/help_commands.h"

#include "dialogs/help_window.h"
#include "dialogs/message_box.h"
#include "mainwindow/frm_main.h"
#include "settings/my_strings.h"
#include "settings/product_info.h"
#include "system/handover_request.h"
#include "system/ui/clipboard.h"

#include <QAction>

THelpCommands::THelpCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    TMainCommands& c = *form.Commands;
    // The slot's exact type is spelled out, so only handlers without arguments or a result fit.
    const auto on = [this, &c](const char* name, void (THelpCommands::*slot)()) {
        c.Provide(QString::fromLatin1(name), this, slot);
    };
    on("mnuHelp1", &THelpCommands::mnuHelp1Click);
    on("mnuHomepage", &THelpCommands::mnuHomepageClick);
    on("mnuBagreport", &THelpCommands::mnuBagreportClick);
    on("mnuCopythebrowserbutton", &THelpCommands::mnuCopythebrowserbuttonClick);
    on("mnuAbout", &THelpCommands::mnuAboutClick);
}

void THelpCommands::mnuHelp1Click()
{
    ShowHelpTopic(HelpContextMain, &FForm);
}

// Without a web site or a support mailbox the product's own pages are the shipped help.
void THelpCommands::mnuHomepageClick()
{
    ShowHelpPage(QString::fromLatin1(HomePage), &FForm);
}

void THelpCommands::mnuBagreportClick()
{
    ShowHelpPage(QString::fromLatin1(SupportPage), &FForm);
}

// The help page "Adding pages from a browser" shows the same text.
void THelpCommands::mnuCopythebrowserbuttonClick()
{
    if (SetClipboardText(&FForm, QString::fromLatin1(kBrowserButton))) {
        FForm.ShowNotice(StateText("Information"),
                         StringsText("The browser button is on the clipboard: paste it as the address of a new "
                                     "bookmark in your browser's toolbar"),
                         10);
    } else {
        FForm.ShowNotice(StateText("Error"), QStringLiteral("The clipboard cannot be reached"), 4);
    }
}

// The product line and maker are read as Latin-1, one character per byte, so accented letters
// stored as UTF-8 would come out garbled.
QString THelpCommands::AboutText()
{
    return QString::fromLatin1(kProductLine)
        + QStringLiteral("\n\nA bookmark manager: categories, bookmarks, link checks, "
                         "imports and exports.\n\n\u00A9 ")
        + QString::fromLatin1(kProductMaker)
        + QStringLiteral("\nThe help page \"About and support\" tells how to report a problem.");
}

void THelpCommands::mnuAboutClick()
{
    // The title follows the menu entry's current text; the ampersand that marks the shortcut
    // letter there would show up in a title bar.
    QString caption = FForm.Commands->find(QStringLiteral("mnuAbout"))->text();
    caption.remove(QLatin1Char('&'));
    TMessageBox::Information(&FForm, caption, AboutText());
}

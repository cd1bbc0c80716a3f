/*
 * Translates the browser's buttons and menu entries into calls on the web panel. The constructor
 * binds the command names to small lambdas, then connects the panel's signals back to the buttons
 * and the main window, and finally fills the mail and picture menus. Control therefore runs both
 * ways: a button changes the panel, and a panel that switches pages by itself corrects the
 * buttons.
 */
#include "mainwindow/web_commands.h"

#include "mainwindow/frm_main.h"
#include "mainwindow/main_commands.h"
#include "mainwindow/main_web_panel.h"
#include "settings/my_strings.h"

#include <QAction>
#include <QMenu>
#include <QUrl>

TWebCommands::TWebCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    TMainCommands& c = *form.Commands;
    // The lambdas keep this pointer, so the panel must exist before this object is made. The
    // captured c refers to the window's command object itself and stays usable after the
    // constructor returns.
    TWebPanel* web = form.pnWeb;
    const auto on = [this, &c](const char* name, auto&& slot) { c.Provide(QString::fromLatin1(name), this, slot); };
    on("cmdBack", [web] { web->GoBack(); });
    on("cmdForward", [web] { web->GoForward(); });
    on("cmdStop", [web] { web->Stop(); });
    on("cmdReload", [web] { web->Reload(); });
    on("cmdWebGo", [web] { web->GoToTypedAddress(); });
    on("cmdWebFind", [web] { web->FindInPage(); });
    on("cmdOpebWeb", [web] { web->OpenLocalFile(); });
    on("cmdSaveWeb", [web] { web->SavePageAs(); });
    // Checkable buttons have flipped before their command runs.
    on("cmdBlock", [web, &c] { web->SetBlockPopups(c["cmdBlock"]->isChecked()); });
    on("cmdAccesories", [web, &c] { web->SetAccessoriesVisible(c["cmdAccesories"]->isChecked()); });
    // Exactly one of the two page buttons is down.
    on("cmdWEB01", [web, &c] {
        // The button's new state decides, not the mere click. Clicking it while it is down lifts
        // it, so browser is false, the other button goes down and the text page appears.
        const bool browser = c["cmdWEB01"]->isChecked();
        c["cmdWEB02"]->setChecked(!browser);
        web->ShowTextPage(!browser);
    });
    on("cmdWEB02", [web, &c] {
        const bool text = c["cmdWEB02"]->isChecked();
        c["cmdWEB01"]->setChecked(!text);
        web->ShowTextPage(text);
    });
    // The page can also change without a click, as when a picture is taken of a hidden view. Both
    // buttons are then set from the panel's report.
    connect(web, &TWebPanel::textPageShown, this, [&c](bool textPage) {
        c["cmdWEB02"]->setChecked(textPage);
        c["cmdWEB01"]->setChecked(!textPage);
    });
    on("cmdInformation", [web] { web->ShowPageView(TPageView::Html); });
    on("mnuViewPageSourceHtml", [web] { web->ShowPageView(TPageView::Html); });
    on("mnuViewPageSourceText", [web] { web->ShowPageSourceText(); });
    // Opens the same view as cmdInformation and mnuViewPageSourceHtml; the text entries differ
    // from each other, one calling ShowPageSourceText and the other the Text view.
    on("mnuViewPageSourceHtmlAsStrings", [web] { web->ShowPageView(TPageView::Html); });
    on("mnuViewPageSourceTextAStrings", [web] { web->ShowPageView(TPageView::Text); });
    on("mnuViewPageLinksAsAList", [web] { web->ShowPageView(TPageView::Links); });
    on("mnuViewPageImagesAsAList", [web] { web->ShowPageView(TPageView::Images); });
    on("mnuViewPageFieldsAsAList", [web] { web->ShowPageView(TPageView::Fields); });
    on("mnuViewPagePropertiesAsAList", [web] { web->ShowPageView(TPageView::Properties); });
    // The two submenus open from their entries; a click on the entry itself opens nothing.
    on("mnuEncoding", [] {});
    on("mnuZoom", [] {});
    on("mnuScrolltothetop", [web] { web->ScrollTo(0, 0); });
    on("mnuScrollToPosition", [web] { web->ScrollTo(300, 300); });
    // The largest 32-bit int stands for the bottom, so no page height has to be asked for.
    on("mnuScrolltothebottom", [web] { web->ScrollTo(0, 2147483647); });

    connect(web, &TWebPanel::noticeRequested, &form, &TfrmMain::ShowNotice);
    // A page titled "News" makes the window title "Web Site Name : News" when the text is not
    // translated.
    connect(web, &TWebPanel::pageTitleChanged, &form, [&form](const QString& title) {
        form.setWindowTitle(FormatText(StringsText("Web Site Name : %s"), title));
    });
    fillMailMenu();
    fillImageMenu();
}

// These entries are plain actions of the menu, not commands of the main window. The menu owns them
// and is also the context of their connections, so both end together with it.
void TWebCommands::fillMailMenu()
{
    TWebPanel* web = FForm.pnWeb;
    QMenu* menu = FForm.pmWebMail;
    const auto add = [menu](const char* name, const char* caption, auto&& slot) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, menu, slot);
    };
    add("mnuSendThePageInMail", "Send The Page In Mail", [web] { web->MailPage(); });
    add("mnuSendTheUrlInMail", "Send The Url In Mail", [web] { web->MailAddress(); });
    add("mnuCreateNewMail", "Create New Mail", [web] { web->NewMail(); });
    menu->addSeparator();
    // The webmail entries load a site in the panel, whereas the three above hand over to the mail
    // program.
    add("mnuOpenYahooMail", "Open Yahoo Mail", [web] { web->Navigate(QUrl(QStringLiteral("https://mail.yahoo.com/"))); });
    add("mnuOpenGoogleMail", "Open Google Mail", [web] { web->Navigate(QUrl(QStringLiteral("https://mail.google.com/"))); });
    add("mnuOpenHotmailMail", "Open Hotmail Mail",
        [web] { web->Navigate(QUrl(QStringLiteral("https://outlook.live.com/mail/"))); });
}

void TWebCommands::fillImageMenu()
{
    TWebPanel* web = FForm.pnWeb;
    QMenu* menu = FForm.pmWebImage;
    QAction* snapshot = menu->addAction(QStringLiteral("Create snapshot of page (BMP)"));
    snapshot->setObjectName(QStringLiteral("CreatesnapshotofpageBMP1"));
    // With the panel as receiver, the connection ends by itself when the panel is destroyed.
    connect(snapshot, &QAction::triggered, web, &TWebPanel::Snapshot);
    QAction* thumbnail = menu->addAction(QStringLiteral("Create thumbnail of page"));
    thumbnail->setObjectName(QStringLiteral("Createthumbnailofpage1"));
    connect(thumbnail, &QAction::triggered, web, &TWebPanel::Thumbnail);
}

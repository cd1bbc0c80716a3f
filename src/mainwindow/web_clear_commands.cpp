/*
 * Binds the browser's clearing commands and fills the tool menu with the same actions. Each
 * handler works directly on the web profile, the view's history or the registry key, without any
 * state kept here.
 */
#include "mainwindow/web_clear_commands.h"

#include "mainwindow/frm_main.h"
#include "mainwindow/main_web_panel.h"
#include "platform/registry.h"
#include "system/registry_helpers.h"
#include "web/web_profile.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>

TWebClearCommands::TWebClearCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    TMainCommands& c = *form.Commands;
    c.Provide(QStringLiteral("mnuClearIEHistory"), this, &TWebClearCommands::mnuClearIEHistoryClick);
    c.Provide(QStringLiteral("mnuClearIEcache"), this, &TWebClearCommands::mnuClearIEcacheClick);
    c.Provide(QStringLiteral("mnuClearTypedURLs"), this, &TWebClearCommands::mnuClearTypedURLsClick);
    // The button itself offers the same entries as its drop-down arrow.
    c.Provide(QStringLiteral("cmdWebClear"), this, [this] {
        if (FForm.pmWebTool)
            FForm.pmWebTool->popup(QCursor::pos());
    });
    // The menu reuses the command actions instead of new ones, so text and enabled state stay
    // shared with them.
    if (form.pmWebTool) {
        for (const char* name : {"mnuClearIEHistory", "mnuClearIEcache", "mnuClearTypedURLs"})
            form.pmWebTool->addAction(c[QString::fromLatin1(name)]);
    }
}

void TWebClearCommands::mnuClearIEHistoryClick()
{
    // Two separate stores are emptied: the profile's visited links, and the back and forward list
    // of this view. The second is skipped while the panel has no view yet.
    LinkhoardWebProfile()->clearAllVisitedLinks();
    if (FForm.pnWeb && FForm.pnWeb->view())
        FForm.pnWeb->view()->history()->clear();
}

void TWebClearCommands::mnuClearIEcacheClick()
{
    LinkhoardWebProfile()->clearHttpCache();
}

void TWebClearCommands::mnuClearTypedURLsClick()
{
    TRegistry registry(HKEY_CURRENT_USER);
    registry.DeleteKey(QString::fromLatin1(kTypedUrlsKey));
}

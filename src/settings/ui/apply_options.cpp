#include "settings/ui/apply_options.h"

#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_web_panel.h"
#include "mainwindow/window_layout.h"
#include "settings/auto_save_timer.h"
#include "settings/options.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBar>

namespace {

void setHandleVisible(QSplitter* splitter, bool visible)
{
    if (splitter->count() > 1)
        splitter->handle(1)->setVisible(visible);
}

// Title-bar buttons: all of them, or none (compact). Changing the flags of a shown window
// hides it, so it is shown again.
void setTitleButtons(TfrmMain& form, bool buttons)
{
    const Qt::WindowFlags wanted = buttons
        ? Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint
        : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.windowFlags() == wanted)
        return;
    const bool visible = form.isVisible();
    form.setWindowFlags(wanted);
    if (visible)
        form.show();
}

} // namespace

void ApplyOptions(TfrmMain& form)
{
    TOptions& o = Options();
    TMainCommands& c = *form.Commands;
    // The window is moved only when it takes another mode's layout: a settings change within
    // a mode leaves its bounds, maximised state and splitters as they are.
    const bool entering = form.Layout->IsEntering(o.ProgMode);
    if (entering)
        form.Layout->Store();

    NormalizeFolders();
    // The panels put their own part on their controls: grid lines, header bars,
    // information panels, tool bar edges, list columns, list font and the count column.
    form.pnRoot->ApplyOptions(o);
    form.pnItem->ApplyOptions(o);
    // Program folders. The database file was settled at start-up, before the load.
    EnsureProgramFolders();
    // Browser panel command and splitter.
    c["mnuBrowser"]->setChecked(o.ShowBrowser);
    setHandleVisible(form.spItem, o.ShowBrowser);
    // Split commands.
    c["mnuVerticalsplit"]->setChecked(o.MainSplit);
    c["mnuHorizontalsplit"]->setChecked(!o.MainSplit);
    // Category panel command; the split commands only make sense with the panel.
    c["mnuCategories"]->setChecked(o.ShowCategory);
    c["mnuVerticalsplit"]->setVisible(o.ShowCategory);
    c["mnuHorizontalsplit"]->setVisible(o.ShowCategory);
    form.mnuSplitSeparator->setVisible(o.ShowCategory);
    // Split orientation.
    form.spMain->setOrientation(o.MainSplit ? Qt::Horizontal : Qt::Vertical);
    // Start with the desktop, and where the launcher finds the program and database.
    SetRunAtStart(o.RunAtStart);
    RegisterProgramPaths();
    // Tray icon. A program started hidden keeps its icon, so it can always be reached.
    if (!(o.StartPrgMin && !o.DisplayTrayIcon))
        form.TrayIcon->setVisible(o.DisplayTrayIcon);
    // List or details view commands.
    c["mnuDetails"]->setChecked(o.ListView);
    c["mnuList"]->setChecked(!o.ListView);
    // Size limits.
    form.setMinimumSize(240, 320);
    // Program mode: its bounds, panels, menu and title-bar buttons.
    if (o.ProgMode == 0) {
        setTitleButtons(form, true);
        if (entering)
            form.Layout->Enter(0);
        form.pnRoot->setVisible(true);
        form.pnItem->setVisible(true);
        form.pnWeb->setVisible(o.ShowBrowser);
        setHandleVisible(form.spItem, o.ShowBrowser);
        c["mnuPrgNormal"]->setChecked(true);
        c["mnuPrgCompact"]->setChecked(false);
        c["mnuPrgBrowser"]->setChecked(false);
        form.sbCommon->setVisible(true);
        form.mnuView->menuAction()->setVisible(true);
        setHandleVisible(form.spMain, true);
        form.setMinimumSize(80, 320);
        form.pnRoot->setVisible(o.ShowCategory);
        setHandleVisible(form.spMain, o.ShowCategory);
        form.MainMenu->setVisible(true);
        form.pRootAdv->setVisible(false);
        form.pnItem->SetCompact(false);
    } else if (o.ProgMode == 1) {
        setHandleVisible(form.spMain, false);
        setHandleVisible(form.spItem, false);
        form.pnItem->SetCompact(true);
        setTitleButtons(form, false);
        // The narrow limit first: under the normal one the compact bounds would be widened.
        form.setMinimumSize(64, 320);
        if (entering)
            form.Layout->Enter(1);
        form.pnRoot->setVisible(false);
        form.pnWeb->setVisible(false);
        form.pnItem->setVisible(true);
        c["mnuPrgCompact"]->setChecked(true);
        c["mnuPrgNormal"]->setChecked(false);
        c["mnuPrgBrowser"]->setChecked(false);
        form.MainMenu->setVisible(false);
        form.pRootAdv->setVisible(true);
    } else if (o.ProgMode == 2) {
        // The browser mode has its own bounds and nothing else of its own.
        setTitleButtons(form, true);
        if (entering)
            form.Layout->Enter(2);
        c["mnuPrgBrowser"]->setChecked(true);
        c["mnuPrgNormal"]->setChecked(false);
        c["mnuPrgCompact"]->setChecked(false);
    }
    ApplyAutoSaveTimer(*form.tmSave, o.AutoSave, AutoSaveIntervalMs());
    // Once the mode's panels show: the splitters as they were left.
    if (entering)
        form.Layout->RestoreSplits();
}

#include "settings/ui/apply_options.h"

#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_web_panel.h"
#include "settings/options.h"
#include "settings/ui/font_data_qt.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

namespace {

void setHandleVisible(QSplitter* splitter, bool visible)
{
    if (splitter->count() > 1)
        splitter->handle(1)->setVisible(visible);
}

// A tool bar under a header bar needs no edge of its own; without the header it closes the
// panel's top with a line.
void styleToolBar(QToolBar* bar, bool headerShown)
{
    bar->setFixedHeight(headerShown ? 22 : 24);
    const QString name = bar->objectName();
    bar->setStyleSheet(QStringLiteral("QToolButton { padding: 0px 2px; }")
                       + (headerShown ? QString()
                                      : QStringLiteral("QToolBar#%1 { border-bottom: 1px solid palette(mid); }")
                                            .arg(name)));
}

void applyBounds(TfrmMain& form, const TWindowRect& rect)
{
    form.move(rect.Left, rect.Top);
    form.resize(rect.Width, rect.Height);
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

    // 1. Folders.
    NormalizeFolders();
    // 2. Grid lines.
    form.pnItem->SetShowGrids(o.ShowGrids);
    // 3. Program folders. The database file was settled at start-up, before the load.
    EnsureProgramFolders();
    // 5. Header bars, information panels and their tool bars.
    form.pnRoot->pRootH->setVisible(o.ShowCatHeader);
    form.pnRoot->pRootInfo->setVisible(o.ShowCatInfo);
    form.pnRoot->pRootFoot->setVisible(o.ShowCatInfo);
    form.pnItem->pItemH->setVisible(o.ShowBkmHeader);
    form.pnItem->pItemInfo->setVisible(o.ShowBkmInfo);
    form.pnItem->pItemFoot->setVisible(o.ShowBkmInfo);
    styleToolBar(form.pnRoot->tbRoot, o.ShowCatHeader);
    styleToolBar(form.pnItem->tbItem, o.ShowBkmHeader);
    // 6. Browser panel command and splitter.
    c["mnuBrowser"]->setChecked(o.ShowBrowser);
    setHandleVisible(form.spItem, o.ShowBrowser);
    // 7. Split commands.
    c["mnuVerticalsplit"]->setChecked(o.MainSplit);
    c["mnuHorizontalsplit"]->setChecked(!o.MainSplit);
    // 8. Category panel command; the split commands only make sense with the panel.
    c["mnuCategories"]->setChecked(o.ShowCategory);
    c["mnuVerticalsplit"]->setVisible(o.ShowCategory);
    c["mnuHorizontalsplit"]->setVisible(o.ShowCategory);
    form.mnuSplitSeparator->setVisible(o.ShowCategory);
    // 9. Split orientation.
    form.spMain->setOrientation(o.MainSplit ? Qt::Horizontal : Qt::Vertical);
    // 10. and 11. Registry.
    SetRunAtStart(o.RunAtStart);
    RegisterProgramPaths();
    // 12. Tray icon. A program started hidden keeps its icon, so it can always be reached.
    if (!(o.StartPrgMin && !o.DisplayTrayIcon))
        form.TrayIcon->setVisible(o.DisplayTrayIcon);
    // 13. Columns of the list.
    form.pnItem->SetDetailsView(o.ListView);
    c["mnuDetails"]->setChecked(o.ListView);
    c["mnuList"]->setChecked(!o.ListView);
    // 14. Size limits and title-bar buttons.
    form.setMinimumSize(240, 320);
    // 15. Program mode.
    if (o.ProgMode == 0) {
        setTitleButtons(form, true);
        applyBounds(form, o.WindowRects[0]);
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
        form.pnItem->tbItem->setVisible(true);
    } else if (o.ProgMode == 1) {
        setHandleVisible(form.spMain, false);
        setHandleVisible(form.spItem, false);
        form.pnItem->SetDetailsView(false);
        setTitleButtons(form, false);
        // The narrow limit first: under the normal one the compact bounds would be widened.
        form.setMinimumSize(64, 320);
        applyBounds(form, o.WindowRects[1]);
        form.pnRoot->setVisible(false);
        form.pnWeb->setVisible(false);
        form.pnItem->setVisible(true);
        c["mnuPrgCompact"]->setChecked(true);
        c["mnuPrgNormal"]->setChecked(false);
        c["mnuPrgBrowser"]->setChecked(false);
        form.MainMenu->setVisible(false);
        form.pRootAdv->setVisible(true);
        form.pnItem->tbItem->setVisible(false);
    } else if (o.ProgMode == 2) {
        // The browser mode has its own bounds and nothing else of its own.
        setTitleButtons(form, true);
        applyBounds(form, o.WindowRects[2]);
        c["mnuPrgBrowser"]->setChecked(true);
        c["mnuPrgNormal"]->setChecked(false);
        c["mnuPrgCompact"]->setChecked(false);
    }
    // 16. Auto-save timer.
    if (o.AutoSave)
        form.tmSave->setInterval(AutoSaveIntervalMs());
    if (o.AutoSave)
        form.tmSave->start();
    else
        form.tmSave->stop();
    // 17. List font and row heights.
    const QFont font = QFontFromData(o.ListFont);
    form.pnItem->ApplyListFont(font);
    form.pnRoot->ApplyListFont(font);
    // 18. Bookmark-count column of the tree.
    form.pnRoot->cRoots->setColumnHidden(1, !o.ShowItemCount);
}

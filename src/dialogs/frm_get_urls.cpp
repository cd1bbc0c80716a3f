/*
 * Lists collected addresses with a tick box each and lets the user open, copy or close entries
 * before the caller reads the ticked ones back. SetLinks fills FLinks and the list widget
 * together, so a row number is an index into both, and the later lookups rely on that. A row
 * carries two independent states: the tick, which CheckedLinks reads for the caller, and the
 * highlight, which highlightedRows reads for the menu commands. Opening an address and closing a
 * window are left to the callbacks openAddress and closeWindow.
 */
#include "dialogs/frm_get_urls.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/modern_menu.h"
#include "dialogs/panel_status_bar.h"
#include "settings/my_strings.h"
#include "system/ui/clipboard.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Alternating backgrounds keep long lists of similar addresses apart; the text stays dark
// on them whatever the desktop's colour scheme.
const QColor kEvenRow(192, 255, 255);
const QColor kOddRow(255, 255, 192);

} // namespace

TfrmGetURLs::TfrmGetURLs(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGetURLs"));
    lbcItem = new QListWidget(this);
    lbcItem->setObjectName(QStringLiteral("lbcItem"));
    lbcItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets the view measure one item and reuse that size, instead of measuring each row of a long
    // list.
    lbcItem->setUniformItemSizes(true);
    lbcItem->setContextMenuPolicy(Qt::CustomContextMenu);

    cStopClipboardMonitor = new QCheckBox(QStringLiteral("Stop monitoring the Clipboard till the next start"), this);
    cStopClipboardMonitor->setObjectName(QStringLiteral("cStopClipboardMonitor"));
    // Hidden but still put into the layout below, so showing it is enough to offer it; a hidden
    // widget takes no room there.
    cStopClipboardMonitor->setVisible(false);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("cmdAdd"), QStringLiteral("cmdClose"));
    cmdAdd = buttons.Ok;
    cmdClose = buttons.Cancel;
    cmdAdd->setText(ActionText("Add"));
    cmdClose->setText(ActionText("Close"));
    sb = MakePanelStatusBar(this, QStringLiteral("sbPanel"), sbPanel);
    // Needs lbcItem to exist: buildMenu ends by reading the highlighted rows.
    buildMenu();

    auto* row = new QHBoxLayout;
    row->addWidget(cStopClipboardMonitor);
    row->addStretch(1);
    row->addWidget(cmdAdd);
    row->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbcItem, 1);
    layout->addLayout(row);
    layout->addWidget(sb);
    resize(600, 420);

    // A scroll area reports this position in viewport coordinates, so the viewport has to map it;
    // mapping through the list itself would shift the menu by the frame.
    connect(lbcItem, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmList->popup(lbcItem->viewport()->mapToGlobal(pos)); });
    connect(lbcItem, &QListWidget::itemSelectionChanged, this, &TfrmGetURLs::updateCloseWindow);
    // The first press of a plain double-click has already highlighted the row, so the menu's slot
    // finds it without being told which item was hit.
    connect(lbcItem, &QListWidget::itemDoubleClicked, this, &TfrmGetURLs::mnuOpenURLClick);
}

void TfrmGetURLs::buildMenu()
{
    pmList = new QMenu(this);
    pmList->setObjectName(QStringLiteral("pmList"));
    const auto entry = [this](const char* name, const QString& caption, const char* keys,
                              void (TfrmGetURLs::*slot)()) {
        QAction* action = pmList->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        // Limits the keys to the time when the focus is inside a widget holding the action, so
        // Ctrl+C and Ctrl+A do not act for other windows.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action); // the keys work while the menu is closed
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    mnuOpenURL = entry("mnuOpenURL", ActionText("Open"), "Ctrl+O", &TfrmGetURLs::mnuOpenURLClick);
    mnuCopyURL = entry("mnuCopyURL", ActionText("Copy URL"), "Ctrl+C", &TfrmGetURLs::mnuCopyURLClick);
    pmList->addSeparator();
    mnuSelectAll = entry("mnuSelectAll", ActionText("Selectall"), "Ctrl+A", &TfrmGetURLs::mnuSelectAllClick);
    mnuUnselectAll = entry("mnuUnselectAll", ActionText("Unselectall"), "Ctrl+U", &TfrmGetURLs::mnuUnselectAllClick);
    pmList->addSeparator();
    mnuCloseWindow = entry("mnuCloseWindow", ActionText("Close windows"), "Ctrl+Alt+Z",
                           &TfrmGetURLs::mnuCloseWindowClick);
    SetModernMenus(true);
    // Nothing is highlighted yet, so this starts mnuCloseWindow off disabled.
    updateCloseWindow();
}

void TfrmGetURLs::SetModernMenus(bool on)
{
    SetModernMenuStyle(pmList, on);
}

void TfrmGetURLs::SetLinks(const QList<TCollectedLink>& links, const QString& note)
{
    FLinks = links;
    lbcItem->clear();
    for (int row = 0; row < links.size(); ++row) {
        // Made whole before it joins the list: each change to a listed item lays out the
        // whole list again, which made a long clipboard text take seconds.
        auto* item = new QListWidgetItem(links[row].Url);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setBackground(row % 2 == 0 ? kEvenRow : kOddRow);
        item->setForeground(Qt::black);
        // The page's title, where known, is what the bookmark will be called.
        item->setToolTip(links[row].Title.isEmpty() ? links[row].Source
                                                    : links[row].Source + QLatin1Char('\n') + links[row].Title);
        // The list owns the item from here on and deletes it at the next clear().
        lbcItem->addItem(item);
    }
    QString status = CommonText("Total") + QLatin1Char(' ') + QString::number(links.size());
    if (!note.isEmpty())
        status += QStringLiteral(" \u2014 ") + note;
    sbPanel->setText(status);
    // The note is repeated as a tooltip, so it can be read when the panel is too narrow for the
    // whole line.
    sbPanel->setToolTip(note);
    // The fresh rows carry no highlight, so this disables mnuCloseWindow even if clearing the list
    // reported no selection change.
    updateCloseWindow();
}

QStringList TfrmGetURLs::CheckedUrls() const
{
    QStringList urls;
    for (const TCollectedLink& link : CheckedLinks())
        urls.append(link.Url);
    return urls;
}

// Takes the entries from FLinks by row rather than from the item texts, so title, source and
// origin come along. The highlight plays no part.
QList<TCollectedLink> TfrmGetURLs::CheckedLinks() const
{
    QList<TCollectedLink> links;
    for (int row = 0; row < lbcItem->count(); ++row) {
        if (lbcItem->item(row)->checkState() == Qt::Checked)
            links.append(FLinks[row]);
    }
    return links;
}

// Changes ticks only. Select all therefore does not widen what Open, Copy URL or Close windows act
// on, as those follow the highlight.
void TfrmGetURLs::checkAll(bool checked)
{
    for (int row = 0; row < lbcItem->count(); ++row)
        lbcItem->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Scans from the top so the rows come in list order, whatever order the user clicked them in.
QList<int> TfrmGetURLs::highlightedRows() const
{
    QList<int> rows;
    for (int row = 0; row < lbcItem->count(); ++row) {
        if (lbcItem->item(row)->isSelected())
            rows.append(row);
    }
    return rows;
}

void TfrmGetURLs::mnuOpenURLClick()
{
    if (!openAddress)
        return;
    // The rows are gathered once before the first call, so a highlight that changes meanwhile does
    // not alter the loop. The callback must not shorten FLinks, since the gathered rows index into
    // it.
    for (int row : highlightedRows())
        openAddress(FLinks[row].Url);
}

void TfrmGetURLs::mnuCopyURLClick()
{
    QStringList urls;
    for (int row : highlightedRows())
        urls.append(FLinks[row].Url);
    // With nothing highlighted the clipboard keeps its content instead of being emptied.
    if (!urls.isEmpty())
        SetClipboardText(this, urls.join(QLatin1Char('\n')));
}

// One highlighted entry from the internal panel is enough to enable the command. With three rows
// highlighted and one of them from the panel it is enabled, and mnuCloseWindowClick then skips the
// other two.
void TfrmGetURLs::updateCloseWindow()
{
    bool closable = false;
    for (int row : highlightedRows())
        closable = closable || FLinks[row].Origin == TLinkOrigin::InternalPanel;
    mnuCloseWindow->setEnabled(closable);
}

void TfrmGetURLs::mnuCloseWindowClick()
{
    // Entries stay listed: closing a window does not take back its address.
    for (int row : highlightedRows()) {
        if (FLinks[row].Origin == TLinkOrigin::InternalPanel && closeWindow)
            closeWindow(FLinks[row]);
    }
}

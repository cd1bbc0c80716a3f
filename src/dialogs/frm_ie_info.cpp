/*
 * Lists addresses in a one-column table from which the selected ones can be opened on the spot or
 * handed back to the caller. SetAddresses fills the table, and SelectedAddresses reads straight
 * from its cells, so no second copy has to be kept in step. Opening goes through the openAddress
 * callback and leaves the window up. Add ends the dialog as Accepted, after which the caller asks
 * for SelectedAddresses.
 */
#include "dialogs/frm_ie_info.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/help_window.h"
#include "dialogs/list_table.h"
#include "dialogs/modern_menu.h"
#include "dialogs/panel_status_bar.h"
#include "settings/my_strings.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kHelpTopic = 1004;
}

TfrmIEInfo::TfrmIEInfo(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIEInfo"));
    lvcItem = MakeOneColumnList(QStringLiteral("lvcItem"), this);
    lvcItem->setContextMenuPolicy(Qt::CustomContextMenu);
    cmdHelp = MakeNamedButton(this, QStringLiteral("cmdHelp"), ActionText("Help"));
    cmdOk = MakeNamedButton(this, QStringLiteral("cmdOk"), ActionText("Close"));
    sb = MakePanelStatusBar(this, QStringLiteral("sbPanel"), sbPanel);

    pmItem = new QMenu(this);
    pmItem->setObjectName(QStringLiteral("pmItem"));
    const auto entry = [this](const char* name, const QString& caption, const char* keys) {
        QAction* action = pmItem->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The dialog holds the action as well as the menu, so the keys work while the menu is
        // closed.
        addAction(action);
        return action;
    };
    mnuOpen = entry("mnuOpen", ActionText("Open"), "Ctrl+O");
    mnuAdd = entry("mnuAdd", ActionText("Add"), "Ctrl+I");
    mnuSelectall = entry("mnuSelectall", ActionText("Select all bookmarks"), "Ctrl+A");
    SetModernMenuStyle(pmItem, true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvcItem, 1);
    layout->addLayout(buttons);
    layout->addWidget(sb);
    resize(520, 420);

    // Despite its name this button rejects. Accepted is the result of mnuAdd, so closing the
    // window is not taken as a wish to add.
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(kHelpTopic, this); });
    connect(mnuOpen, &QAction::triggered, this, &TfrmIEInfo::mnuOpenClick);
    // Accepts without looking at the selection, so the caller has to expect an empty
    // SelectedAddresses.
    connect(mnuAdd, &QAction::triggered, this, &QDialog::accept);
    connect(mnuSelectall, &QAction::triggered, lvcItem, &QTableWidget::selectAll);
    // The row and column the signal carries are dropped: the slot opens all selected lines, not
    // just the cell that was hit.
    connect(lvcItem, &QTableWidget::cellDoubleClicked, this, &TfrmIEInfo::mnuOpenClick);
    connect(lvcItem, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmItem->popup(lvcItem->viewport()->mapToGlobal(pos)); });
}

void TfrmIEInfo::SetShowGrids(bool show)
{
    lvcItem->setShowGrid(show);
}

void TfrmIEInfo::SetAddresses(const QStringList& addresses)
{
    // Deletes the old cell items but keeps the rows; setRowCount then adjusts their number, and
    // the loop gives each row a new item that the table owns.
    lvcItem->clearContents();
    lvcItem->setRowCount(int(addresses.size()));
    for (int row = 0; row < addresses.size(); ++row)
        lvcItem->setItem(row, 0, new QTableWidgetItem(addresses[row]));
    sbPanel->setText(CommonText("Total") + QLatin1Char(' ') + QString::number(addresses.size()));
}

QStringList TfrmIEInfo::SelectedAddresses() const
{
    QStringList addresses;
    for (int row = 0; row < lvcItem->rowCount(); ++row) {
        // A cell without an item yields a null pointer, so that is tested before the selection.
        if (lvcItem->item(row, 0) && lvcItem->item(row, 0)->isSelected())
            addresses.append(lvcItem->item(row, 0)->text());
    }
    return addresses;
}

void TfrmIEInfo::mnuOpenClick()
{
    if (!openAddress)
        return;
    // Works on a copy of the selected texts, so a callback that refills the table does not disturb
    // the loop.
    for (const QString& address : SelectedAddresses())
        openAddress(address);
}

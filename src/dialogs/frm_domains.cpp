/*
 * Lists the host names that UsedDomains gathers from the bookmarks, with their number in the
 * status panel. The constructor builds an empty window; lines and total appear once Fill runs, and
 * another Fill replaces them. No reference to the bookmarks is kept, so later changes to them show
 * only after a new Fill.
 */
#include "dialogs/frm_domains.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/help_window.h"
#include "dialogs/list_table.h"
#include "dialogs/panel_status_bar.h"
#include "settings/my_strings.h"
#include "store/browse_lists.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kHelpTopic = 1005;
}

TfrmDomains::TfrmDomains(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDomains"));
    lvcItem = MakeOneColumnList(QStringLiteral("lvcItem"), this);
    cmdClose = MakeNamedButton(this, QStringLiteral("cmdClose"), ActionText("Close"));
    cmdHelp = MakeNamedButton(this, QStringLiteral("cmdHelp"), ActionText("Help"));
    sb = MakePanelStatusBar(this, QStringLiteral("sbPanel"), sbPanel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvcItem, 1);
    layout->addLayout(buttons);
    layout->addWidget(sb);
    resize(420, 480);

    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(kHelpTopic, this); });
}

void TfrmDomains::SetShowGrids(bool show)
{
    lvcItem->setShowGrid(show);
}

void TfrmDomains::Fill(const TMyBookmark& bookmarks)
{
    // Qt stacks override cursors, so this one needs exactly one restore, done once the table is
    // filled.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList hosts = UsedDomains(bookmarks);
    lvcItem->clearContents();
    lvcItem->setRowCount(int(hosts.size()));
    // The table takes ownership of each item and frees it when the next Fill clears the contents.
    for (int row = 0; row < hosts.size(); ++row)
        lvcItem->setItem(row, 0, new QTableWidgetItem(hosts[row]));
    QApplication::restoreOverrideCursor();
    sbPanel->setText(CommonText("Total") + QLatin1Char(' ') + QString::number(hosts.size()));
}

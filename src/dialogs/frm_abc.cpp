/*
 * Lists bookmarks by letter and opens the selected ones. LetterStep does the central work: a click
 * in the letter group or the first showing runs it, and it refills the table, the caption and the
 * total from the bookmarks. Each cell carries its bookmark's ID, which mnuOpenClick passes to
 * openBookmark; while that callback is unset, opening does nothing.
 */
#include "dialogs/frm_abc.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/help_window.h"
#include "dialogs/list_table.h"
#include "dialogs/panel_status_bar.h"
#include "dialogs/radio_group.h"
#include "settings/my_strings.h"
#include "store/browse_lists.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kUrlRole = Qt::UserRole + 1;
constexpr int kHelpTopic = 1006;

} // namespace

// The flags ask for a title bar without the system menu and close button. The bookmarks are held
// by reference and read again at each LetterStep, so they must outlive the window.
TfrmABC::TfrmABC(const TMyBookmark& bookmarks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , FBookmarks(bookmarks)
{
    setObjectName(QStringLiteral("frmABC"));
    lvcItem = MakeOneColumnList(QStringLiteral("lvcItem"), this);
    cLetter = new TRadioGroup(this);
    cLetter->setObjectName(QStringLiteral("cLetter"));
    cLetter->setTitle(QStringLiteral("Letter"));
    // The items read 'A' to 'Z' with their quotes, which LetterStep strips again; the two must
    // change together.
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters.append(QStringLiteral("'%1'").arg(QLatin1Char(c)));
    cLetter->SetItems(letters, 2);
    cmdClose = MakeNamedButton(this, QStringLiteral("cmdClose"), ActionText("Close"));
    cmdHelp = MakeNamedButton(this, QStringLiteral("cmdHelp"), ActionText("Help"));
    sb = MakePanelStatusBar(this, QStringLiteral("sbPanel"), sbPanel);

    pmItem = new QMenu(this);
    pmItem->setObjectName(QStringLiteral("pmItem"));
    mnuOpen = pmItem->addAction(ActionText("Open"));
    mnuOpen->setObjectName(QStringLiteral("mnuOpen"));
    lvcItem->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* side = new QVBoxLayout;
    side->addWidget(cLetter);
    side->addStretch(1);
    side->addWidget(cmdHelp);
    side->addWidget(cmdClose);
    auto* body = new QHBoxLayout;
    body->addWidget(lvcItem, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(sb);
    resize(560, 480);

    connect(cLetter, &TRadioGroup::itemClicked, this, &TfrmABC::LetterStep);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(kHelpTopic, this); });
    connect(mnuOpen, &QAction::triggered, this, &TfrmABC::mnuOpenClick);
    // The signal's row and column are dropped: a double click opens the selection, just as the
    // menu does.
    connect(lvcItem, &QTableWidget::cellDoubleClicked, this, &TfrmABC::mnuOpenClick);
    connect(lvcItem, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmItem->popup(lvcItem->viewport()->mapToGlobal(pos)); });
}

void TfrmABC::SetShowGrids(bool show)
{
    lvcItem->setShowGrid(show);
}

void TfrmABC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With no letter chosen yet, item 0, the letter A, is taken. A window shown again keeps its
    // letter and its lines.
    if (cLetter->ItemIndex() < 0) {
        cLetter->SetItemIndex(0);
        LetterStep();
    }
}

void TfrmABC::LetterStep()
{
    const int index = cLetter->ItemIndex();
    if (index < 0)
        return;
    const QString letter = QLocale().toUpper(cLetter->Item(index)->text().remove(QLatin1Char('\'')));
    setWindowTitle(letter);
    // The empty check guards at(0), which needs at least one character.
    const QList<TLetterLine> lines = letter.isEmpty() ? QList<TLetterLine>() : BookmarksByLetter(FBookmarks, letter.at(0));
    lvcItem->clearContents();
    lvcItem->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        auto* cell = new QTableWidgetItem(lines[row].Title);
        cell->setData(kIdRole, lines[row].ID);
        cell->setData(kUrlRole, lines[row].URL);
        lvcItem->setItem(row, 0, cell);
    }
    // With 12 bookmarks under M the panel reads 'M' : followed by the text for Total and 12.
    sbPanel->setText(QLatin1Char('\'') + letter + QStringLiteral("' : ") + CommonText("Total") + QLatin1Char(' ')
                    + QString::number(lines.size()));
}

QList<int> TfrmABC::LineIDs() const
{
    QList<int> ids;
    // LetterStep puts a cell in every row it creates, so item() finds one for each row here.
    for (int row = 0; row < lvcItem->rowCount(); ++row)
        ids.append(lvcItem->item(row, 0)->data(kIdRole).toInt());
    return ids;
}

void TfrmABC::mnuOpenClick()
{
    if (!openBookmark)
        return;
    QList<int> rows;
    for (const QModelIndex& index : lvcItem->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection comes in no promised order, so sorting makes the bookmarks open from top to
    // bottom. The rows are copied first, so a selection that changes during opening does not alter
    // the run.
    std::sort(rows.begin(), rows.end());
    try {
        for (int row : rows)
            openBookmark(lvcItem->item(row, 0)->data(kIdRole).toInt());
    } catch (const std::exception&) {
        // The rest stays unopened; the user sees which did open.
    }
}

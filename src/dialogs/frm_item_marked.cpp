/*
 * Lists a collection's marked bookmarks in a one-column table and lets the user restyle, recolour,
 * unmark, rename or open them. Fill copies each record's ID and marks into its line; the commands
 * read the selected lines, find the records by that ID, gather the edits in one TRecordChange and
 * hand it to the collection's history. The lines are repainted through showMarks at the same time,
 * so no refill is needed. FUpdating separates the window's own writes to the table from the user's
 * typing, since both arrive in onLineChanged.
 */
#include "dialogs/frm_item_marked.h"

#include "dialogs/help_window.h"
#include "dialogs/panel_status_bar.h"
#include "mainwindow/row_style.h"
#include "settings/my_strings.h"
#include "store/change_history.h"
#include "store/my_bookmark.h"
#include "store/record_change.h"
#include "system/tdatetime.h"
#include "system/text_helpers.h"
#include "system/ui/color_picker.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int HelpTopic = 1003;

} // namespace

TfrmItemMarked::TfrmItemMarked(TMyBookmark& collection, QWidget* parent)
    : QDialog(parent)
    , FCollection(collection)
{
    setObjectName(QStringLiteral("frmItemMarked"));
    setWindowTitle(StateText("Marked"));
    if (parent)
        setWindowIcon(parent->windowIcon());
    // The default choice asks with the colour dialog; a caller can put another function in its
    // place.
    pickColor = [this](TColor initial) { return PickColor(initial, this); };

    lvcItem = new QTableWidget(0, 1, this);
    lvcItem->setObjectName(QStringLiteral("lvcItem"));
    lvcItem->horizontalHeader()->hide();
    lvcItem->verticalHeader()->hide();
    lvcItem->horizontalHeader()->setStretchLastSection(true);
    lvcItem->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvcItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvcItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts with the platform's edit key or through EditCurrent. A double click does not
    // start it.
    lvcItem->setEditTriggers(QAbstractItemView::EditKeyPressed);
    lvcItem->setWordWrap(false);
    lvcItem->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvcItem, &QTableWidget::itemChanged, this, &TfrmItemMarked::onLineChanged);
    connect(lvcItem, &QWidget::customContextMenuRequested, this, &TfrmItemMarked::onContextMenu);

    cmdOk = new QPushButton(ActionText("Close"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Neither button may become the default one, so Enter in the list does not press Close or
    // Help.
    cmdOk->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    cmdHelp = new QPushButton(ActionText("Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopic, this); });

    sb = MakePanelStatusBar(this, QStringLiteral("sbPanel0"), sbPanel0);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(lvcItem, 1);
    layout->addLayout(buttons);
    layout->addWidget(sb);
    buildActions();
    resize(380, 420);
}

void TfrmItemMarked::buildActions()
{
    pmItem = new QMenu(this);
    pmItem->setObjectName(QStringLiteral("pmItem"));
    const auto make = [this](QAction*& action, const char* name, const QString& caption, const char* keys,
                             auto&& slot) {
        action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        // Adding the action to the window keeps its shortcut working while the menu is closed;
        // adding it to pmItem as well shows it there.
        addAction(action);
        pmItem->addAction(action);
    };
    make(mnuItemOpen, "mnuItemOpen", ActionText("Open"), "Ctrl+O", [this] { OpenSelected(); });
    make(mnuItemEdit, "mnuItemEdit", ActionText("Edit"), "F2", [this] { EditCurrent(); });
    pmItem->addSeparator();
    make(mnuItemBold, "mnuItemBold", ActionText("Bold"), "Ctrl+B", [this] { ToggleSelected(TMarkFlag::Bold); });
    make(mnuItemUnderline, "mnuItemUnderline", ActionText("Underline"), "Ctrl+U",
         [this] { ToggleSelected(TMarkFlag::Underline); });
    make(mnuItemItalic, "mnuItemItalic", ActionText("Italic"), "Ctrl+I",
         [this] { ToggleSelected(TMarkFlag::Italic); });
    make(mnuItemMarkColor, "mnuItemMarkColor", CommonText("Color"), "Ctrl+F", [this] { ColorSelected(); });
    make(mnuItemClearAllMarks, "mnuItemClearAllMarks", ActionText("Reset marks"), "Ctrl+R",
         [this] { ClearSelected(); });
    pmItem->addSeparator();
    make(mnuItemSelectAll, "mnuItemSelectAll", ActionText("Select all bookmarks"), "Ctrl+A",
         [this] { lvcItem->selectAll(); });
}

void TfrmItemMarked::Fill()
{
    // Placing and painting lines raises itemChanged. The flag makes onLineChanged ignore that, or
    // filling the list would be taken for the user's renaming.
    FUpdating = true;
    // Going down to no rows deletes the old lines first, so a refill leaves nothing behind from
    // the list before.
    lvcItem->setRowCount(0);
    const QList<int> positions = MarkedPositions(FCollection);
    lvcItem->setRowCount(int(positions.size()));
    int row = 0;
    for (int position : positions) {
        const TMyBookmarkItem& record = FCollection.Items(position);
        auto* line = new QTableWidgetItem(record.Title);
        // The line keeps the ID and not the position, because a position can shift when the
        // collection changes; onLineChanged looks the position up again.
        line->setData(IdRole, int(record.ID));
        line->setData(UrlRole, record.URL);
        line->setData(RatingRole, record.Rating);
        lvcItem->setItem(row++, 0, line);
        showMarks(line, record.vsStyle, QString::number(record.vsColor));
    }
    FUpdating = false;
    sbPanel0->setText(CommonText("Total") + u' ' + QString::number(lvcItem->rowCount()));
}

void TfrmItemMarked::SetShowGrids(bool show)
{
    lvcItem->setShowGrid(show);
}

// Walks the rows from top to bottom, so the commands work in the order shown and not in the order
// of selecting. The table still owns the lines.
QList<QTableWidgetItem*> TfrmItemMarked::selectedLines() const
{
    QList<QTableWidgetItem*> lines;
    for (int row = 0; row < lvcItem->rowCount(); ++row) {
        QTableWidgetItem* line = lvcItem->item(row, 0);
        if (line && line->isSelected())
            lines.append(line);
    }
    return lines;
}

void TfrmItemMarked::showMarks(QTableWidgetItem* line, const QString& style, const QString& colorText)
{
    // The old value is put back at the end, not a plain false: Fill calls this with the flag
    // already set and still needs it for the lines to come.
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    line->setData(StyleRole, style);
    line->setData(ColorRole, colorText);
    QFont font = lvcItem->font();
    // The first three characters stand for bold, underline and italic, with 1 for on: "101" gives
    // bold italic without underline. A shorter text leaves the line in the list's own font.
    if (style.size() > 2) {
        font.setBold(style.at(0) == u'1');
        font.setUnderline(style.at(1) == u'1');
        font.setItalic(style.at(2) == u'1');
    }
    line->setFont(font);
    if (!colorText.isEmpty())
        line->setForeground(ColorFromMark(colorText.toInt()));
    FUpdating = wasUpdating;
}

void TfrmItemMarked::OpenSelected()
{
    if (!openBookmark)
        return;
    try {
        // The selection is gathered once before the first open, so a change of selection during
        // the run does not alter which bookmarks follow.
        for (QTableWidgetItem* line : selectedLines())
            openBookmark(line->data(IdRole).toInt());
    } catch (...) {
        // A failed open ends the run; the main window has reported it.
    }
}

void TfrmItemMarked::EditCurrent()
{
    QTableWidgetItem* line = lvcItem->currentItem();
    // Without a current line the first selected one is edited; with neither, nothing happens.
    if (!line && !selectedLines().isEmpty())
        line = selectedLines().first();
    if (line)
        lvcItem->editItem(line);
}

void TfrmItemMarked::onLineChanged(QTableWidgetItem* line)
{
    if (FUpdating)
        return;
    // A negative index means the record is no longer in the collection, and the edit is dropped.
    const int index = FCollection.IndexOfID(line->data(IdRole).toInt());
    if (index < 0)
        return;
    const TMyBookmarkItem& record = FCollection.Items(index);
    // The comparison uses the cleaned title, so an edit that differs by control characters alone
    // adds nothing to the history.
    const QString title = DropControlCharacters(line->text());
    if (record.Title == title)
        return;
    TRecordChange change(StringsText("Rename"));
    change.Edit(record).Title = title;
    FCollection.History().Apply(std::move(change), Now());
}

// Each line is toggled from its own style, so a mixed selection is not brought to one common
// state. The edits of the run go to the history as a single change.
void TfrmItemMarked::ToggleSelected(TMarkFlag flag)
{
    TRecordChange change(StringsText("Marks"));
    for (QTableWidgetItem* line : selectedLines()) {
        const QString style = line->data(StyleRole).toString();
        // Too short to hold the three style characters, so both the record and the line stay as
        // they are.
        if (style.size() <= 2)
            continue;
        const QString toggled = ToggledStyle(style, flag);
        // The record and the line's copy are changed side by side with the same flag; leaving one
        // out would make the list show something else than the record holds.
        ToggleRecordStyle(change, FCollection, line->data(IdRole).toInt(), flag);
        showMarks(line, toggled, line->data(ColorRole).toString());
    }
    FCollection.History().Apply(std::move(change), Now());
    lvcItem->viewport()->update();
}

void TfrmItemMarked::ColorSelected()
{
    // A missing picker counts as cancelled. The choice starts from black whatever colours the
    // selected lines have.
    const TColor color = pickColor ? pickColor(clBlack) : clNone;
    if (color == clNone)
        return;
    TRecordChange change(StringsText("Marks"));
    for (QTableWidgetItem* line : selectedLines()) {
        SetRecordColor(change, FCollection, line->data(IdRole).toInt(), color);
        showMarks(line, line->data(StyleRole).toString(), QString::number(color));
    }
    FCollection.History().Apply(std::move(change), Now());
    lvcItem->viewport()->update();
}

void TfrmItemMarked::ClearSelected()
{
    TRecordChange change(StringsText("Marks"));
    for (QTableWidgetItem* line : selectedLines()) {
        ClearRecordMarks(change, FCollection, line->data(IdRole).toInt());
        // The line is repainted without marks but stays in the list, and the total stays too,
        // until Fill runs again.
        showMarks(line, kNoStyleMark, QStringLiteral("0"));
    }
    FCollection.History().Apply(std::move(change), Now());
    lvcItem->viewport()->update();
}

void TfrmItemMarked::onContextMenu(const QPoint& pos)
{
    const QList<QTableWidgetItem*> lines = selectedLines();
    // The menu needs a selection whose first line carries a positive ID.
    if (lines.isEmpty() || lines.first()->data(IdRole).toInt() <= 0)
        return;
    // The position arrives in the coordinates of the viewport, not of the table, so it is mapped
    // from there.
    pmItem->popup(lvcItem->viewport()->mapToGlobal(pos));
}

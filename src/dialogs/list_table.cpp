/*
 * Builds a bare one-column table widget that starts with no rows; the caller fills it, and the
 * parent, if given, owns it.
 */
#include "dialogs/list_table.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget* MakeOneColumnList(const QString& name, QWidget* parent)
{
    auto* list = new QTableWidget(0, 1, parent);
    list->setObjectName(name);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    // Rows of one height: long lists lay out at once.
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // In Fixed mode rows take this height whatever they hold: the font's height at creation plus 4
    // pixels.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setWordWrap(false);
    return list;
}

#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct TNodeData;

// Sorting of the bookmark list. Columns: 0 marker (no key), 1 rating, 2 title, 3 URL,
// 4 status, 5 visits, 6 description, 7 keywords.

// The text form used for comparing: the 8-bit form with the letters a..z folded to A..Z
// (other characters keep their 8-bit codes).
QByteArray SortKeyText(const QString& text);

// Row 1 compared with row 2 on a column: < 0, 0 or > 0.
int CompareRows(const TNodeData& a, const TNodeData& b, int column);

// The new order of the rows (old positions) for a stable sort on a column; rows with
// equal keys keep their order. Column 0 and unknown columns keep the order as it is.
std::vector<int> SortOrder(const std::vector<TNodeData>& rows, int column, bool ascending);

// Stable sort of the rows on a column; rows with equal keys keep their order. Column 0 and
// unknown columns leave the order as it is.
void SortRows(std::vector<TNodeData>& rows, int column, bool ascending);

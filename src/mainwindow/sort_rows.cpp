/*
 * Orders bookmark rows by one column. A column is either numeric, compared as 64-bit integers, or
 * text, compared as upper-cased bytes of the system code page. SortOrder works out the new
 * sequence as a list of old positions without touching the rows, and SortRows then moves the rows
 * into that sequence. CompareRows applies the same key rules to a single pair.
 */
#include "mainwindow/sort_rows.h"

#include "mainwindow/node_data.h"
#include "platform/code_page.h"

#include <algorithm>
#include <numeric>

namespace {

bool IsNumericColumn(int column)
{
    // The column numbers here and in IsTextColumn must match the cases in NumericKey and TextOf; a
    // column in neither set is not sorted.
    return column == 1 || column == 4 || column == 5;
}

bool IsTextColumn(int column)
{
    return column == 2 || column == 3 || column == 6 || column == 7;
}

qint64 NumericKey(const TNodeData& row, int column)
{
    switch (column) {
    case 1: return row.Rating;
    case 4: return row.SiteStatus;
    case 5: return row.Visits;
    default: return 0;
    }
}

const QString& TextOf(const TNodeData& row, int column)
{
    switch (column) {
    case 2: return row.Title;
    case 3: return row.URL;
    case 6: return row.Description;
    // Column 7 lands here, and so would any other number, so callers check IsTextColumn first.
    default: return row.Keywords;
    }
}

int CompareBytes(const QByteArray& a, const QByteArray& b)
{
    // Unsigned byte order, as the 8-bit comparison sees it.
    const int n = int(std::min(a.size(), b.size()));
    for (int i = 0; i < n; ++i) {
        // Plain char may be signed, and then byte 0xE4 would be negative and sort before "A"
        // instead of after "Z".
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When the common part is equal the shorter text comes first: "AB" before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

QByteArray SortKeyText(const QString& text)
{
    QByteArray bytes = ToSystemCodePage(text);
    for (char& c : bytes) {
        // Only the ASCII letters are folded, so the result does not depend on the locale.
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return bytes;
}

int CompareRows(const TNodeData& a, const TNodeData& b, int column)
{
    if (IsNumericColumn(column)) {
        // 64-bit difference: extreme 32-bit values must not wrap around.
        const qint64 d = NumericKey(a, column) - NumericKey(b, column);
        return d < 0 ? -1 : (d > 0 ? 1 : 0);
    }
    if (IsTextColumn(column))
        return CompareBytes(SortKeyText(TextOf(a, column)), SortKeyText(TextOf(b, column)));
    return 0;
}

std::vector<int> SortOrder(const std::vector<TNodeData>& rows, int column, bool ascending)
{
    std::vector<int> order(rows.size());
    // Starts as 0, 1, 2 and so on, which is also the answer for a column without a key.
    std::iota(order.begin(), order.end(), 0);
    if (rows.empty() || (!IsNumericColumn(column) && !IsTextColumn(column)))
        return order;
    // Keys once per row rather than once per comparison: the 8-bit conversion dominates.
    auto sortBy = [&](auto keyOf, auto compare) {
        using Key = decltype(keyOf(rows.front()));
        std::vector<Key> keys;
        keys.reserve(rows.size());
        for (const TNodeData& row : rows)
            keys.push_back(keyOf(row));
        // The sorted values are old positions, used to look up the keys. Descending order flips
        // the test rather than reversing the result, since a reversal would also turn round rows
        // with equal keys.
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            const int c = compare(keys[size_t(x)], keys[size_t(y)]);
            return ascending ? c < 0 : c > 0;
        });
    };
    if (IsNumericColumn(column)) {
        sortBy([column](const TNodeData& r) { return NumericKey(r, column); },
               [](qint64 x, qint64 y) { return x < y ? -1 : (x > y ? 1 : 0); });
    } else {
        sortBy([column](const TNodeData& r) { return SortKeyText(TextOf(r, column)); },
               CompareBytes);
    }
    return order;
}

void SortRows(std::vector<TNodeData>& rows, int column, bool ascending)
{
    const std::vector<int> order = SortOrder(rows, column, ascending);
    std::vector<TNodeData> sorted;
    sorted.reserve(rows.size());
    // Ratings 3, 1, 2 sorted ascending give the order 1, 2, 0. Each position occurs exactly once,
    // so no row is moved from twice.
    for (int i : order)
        sorted.push_back(std::move(rows[size_t(i)]));
    rows = std::move(sorted);
}

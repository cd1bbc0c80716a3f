#pragma once

#include "exchange/imported_tree.h"

#include <QString>

#include <algorithm>

namespace lhtest {

// A tree in one line, so a test states the whole expected shape at once:
// folders as "Title{...}", links as "Title<URL>", a note as "#note", the Browser as "/b".
inline QString TreeText(const TImportedNode& node)
{
    QString text = node.Title;
    if (!node.IsFolder)
        text += QLatin1Char('<') + node.URL + QLatin1Char('>');
    if (!node.Note.isEmpty())
        text += QLatin1Char('#') + node.Note;
    if (!node.Browser.isEmpty())
        text += QLatin1Char('/') + node.Browser;
    if (node.IsFolder) {
        QStringList children;
        for (const TImportedNode& child : node.Children)
            children.append(TreeText(child));
        text += QLatin1Char('{') + children.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    return text;
}

// The same with every folder's contents sorted, for sources listed in no fixed order.
inline TImportedNode Sorted(TImportedNode node)
{
    for (TImportedNode& child : node.Children)
        child = Sorted(std::move(child));
    std::sort(node.Children.begin(), node.Children.end(),
              [](const TImportedNode& a, const TImportedNode& b) { return a.Title < b.Title; });
    return node;
}

} // namespace lhtest

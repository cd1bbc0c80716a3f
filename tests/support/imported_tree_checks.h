#pragma once

#include "exchange/imported_tree.h"

#include <QDateTime>
#include <QStringList>

namespace lhtest {

// A Unix time as the date-time a reader stores.
inline TDateTime UnixSeconds(qint64 seconds)
{
    return DateTimeFromQt(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

// The titles of a folder's children in order, folders marked "+", joined with "|".
inline QString TitlesOf(const TImportedNode& folder)
{
    QStringList titles;
    for (const TImportedNode& child : folder.Children)
        titles.append((child.IsFolder ? QStringLiteral("+") : QString()) + child.Title);
    return titles.join(QLatin1Char('|'));
}

} // namespace lhtest

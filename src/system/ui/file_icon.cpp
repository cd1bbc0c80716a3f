/*
 * Asks Qt's icon provider for a path's icon; the path is passed on untrimmed.
 */
#include "system/ui/file_icon.h"

#include "system/text_helpers.h"

#include <QFileIconProvider>
#include <QFileInfo>

QIcon FileIcon(const QString& path)
{
    if (TrimBlanks(path).isEmpty())
        return {};
    const QFileIconProvider provider;
    return provider.icon(QFileInfo(path));
}

#include "mainwindow/row_icon.h"

#include "mainwindow/icon_images.h"
#include "platform/code_page.h"
#include "store/my_bookmark_item.h"
#include "system/file_info.h"
#include "system/url_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace {

bool IsFileAddress(const QString& url8)
{
    return url8.left(7).compare(QLatin1String("file://"), Qt::CaseInsensitive) == 0;
}

// Only files inside the icon folder are ours to delete; an IconFile value read from a
// database or an import may name any file of the user.
bool InsideFolder(const QString& file, const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return false;
    const QString dir = QFileInfo(folder).canonicalFilePath();
    const QString parent = QFileInfo(file).canonicalPath();
    return !dir.isEmpty() && parent == dir;
}

} // namespace

TRowIcon RowIconOf(const TMyBookmarkItem& item, const QString& icoFolder)
{
    TRowIcon result;
    const QString url8 = ThroughSystemCodePage(item.URL);
    if (QFileInfo(url8).isFile() || IsFileAddress(url8)) {
        result.Icon = ShellIconOf(url8);
        return result;
    }
    // Without an icon of its own the row shows the generic one.
    result.Generic = true;
    QString iconFile = item.IconFile.trimmed();
    if (iconFile.isEmpty() || iconFile == QLatin1String("0"))
        iconFile = icoFolder + HostFileName(item.URL) + QStringLiteral(".ico");
    if (!QFileInfo::exists(iconFile) || GetFileInfo(iconFile).Size <= 0)
        return result;
    QImageReader reader(iconFile);
    const QImage image = reader.read();
    if (image.isNull()) {
        result.Failure = QStringLiteral("%1: %2").arg(iconFile, reader.errorString());
        if (InsideFolder(iconFile, icoFolder))
            QFile::remove(iconFile);
        return result;
    }
    result.Icon = QIcon(QPixmap::fromImage(image));
    result.Generic = false;
    return result;
}

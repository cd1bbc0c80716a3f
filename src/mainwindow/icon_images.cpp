/*
 * Supplies icons from two origins: images compiled in as Qt resources, and the desktop's own icons
 * for files and folders. Resource images are registered on first use, before a ":/icons" path is
 * opened. The two image lists are built on their first call and kept until the program ends, so
 * the references handed out stay valid. For a path, folder names are tried first, then the file
 * system, then the type told by the extension.
 */
#include "mainwindow/icon_images.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

// The images are compiled into this static library; naming the resource's initialiser
// here keeps the linker from dropping it from the programs and tests.
static void InitResourcesOnce()
{
    // The static's initialiser runs on the first call only. Q_INIT_RESOURCE does not work inside a
    // namespace, so this function stays outside the unnamed one below.
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace {

QIcon Resource(const QString& name)
{
    InitResourcesOnce();
    return QIcon(QStringLiteral(":/icons/panels/%1.png").arg(name));
}

QFileIconProvider& Provider()
{
    static QFileIconProvider provider;
    return provider;
}

// Shell-folder names a bookmark address may hold instead of a path.
std::optional<QIcon> ShellFolderIcon(const QString& upperPath)
{
    using IT = QFileIconProvider::IconType;
    static const QHash<QString, IT> kTypes = {
        {QStringLiteral("DESKTOP"), IT::Desktop},
        {QStringLiteral("DESKTOP DIRECTORY"), IT::Desktop},
        {QStringLiteral("MY COMPUTER"), IT::Computer},
        {QStringLiteral("RECYCLE BIN"), IT::Trashcan},
        {QStringLiteral("NETWORK NEIGHBORHOOD"), IT::Network},
        {QStringLiteral("NETHOOD"), IT::Network},
        {QStringLiteral("PRINTERS"), IT::Folder},
        {QStringLiteral("PRINTHOOD"), IT::Folder},
        {QStringLiteral("MY DOCUMENTS"), IT::Folder},
        {QStringLiteral("PROGRAMS"), IT::Folder},
        {QStringLiteral("CONTROL PANEL"), IT::Folder},
        {QStringLiteral("FAVORITES"), IT::Folder},
        {QStringLiteral("STARTUP"), IT::Folder},
        {QStringLiteral("RECENT"), IT::Folder},
        {QStringLiteral("SENDTO"), IT::Folder},
        {QStringLiteral("STARTMENU"), IT::Folder},
        {QStringLiteral("FONTS"), IT::Folder},
        {QStringLiteral("TEMPLATES"), IT::Folder},
        {QStringLiteral("APPDATA"), IT::Folder},
    };
    // The match is exact and the keys are upper case, so the caller converts first; no match lets
    // it go on to treat the text as a path.
    const auto it = kTypes.constFind(upperPath);
    if (it == kTypes.constEnd())
        return std::nullopt;
    return Provider().icon(it.value());
}

QIcon TypeIcon(const QString& fileName)
{
    // Only the name is looked at, so the file need not exist. A name ending in .pdf asks the theme
    // for "application-pdf", then for the broader "x-office-document", and last takes the plain
    // file icon.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = Provider().icon(QFileIconProvider::File);
    return icon;
}

} // namespace

const QList<QIcon>& CategoryImages()
{
    static const QList<QIcon> images = [] {
        QList<QIcon> list;
        // Two digits, zero-padded: position 0 is category_00 and position 11 is category_11.
        for (int i = 0; i < 12; ++i)
            list.append(Resource(QStringLiteral("category_%1").arg(i, 2, 10, QLatin1Char('0'))));
        return list;
    }();
    return images;
}

const QList<QIcon>& RatingImages()
{
    static const QList<QIcon> images = [] {
        QList<QIcon> list;
        // File names count from 1 but positions from 0: rating_3 lands at position 2. The status
        // names below then fill positions 5 to 9, so their order matters.
        for (int i = 1; i <= 5; ++i)
            list.append(Resource(QStringLiteral("rating_%1").arg(i)));
        for (const char* name : {"status_checking", "status_noanswer", "status_ok", "status_other", "status_failed"})
            list.append(Resource(QString::fromLatin1(name)));
        return list;
    }();
    return images;
}

QIcon PanelImage(const QString& name)
{
    return Resource(name);
}

QIcon GenericBookmarkIcon()
{
    return Resource(QStringLiteral("bookmark"));
}

QIcon FocusMarkerIcon()
{
    return Resource(QStringLiteral("marker"));
}

QIcon ShellIconOf(const QString& path)
{
    if (auto folder = ShellFolderIcon(path.toUpper()))
        return *folder;
    const bool fileUrl = path.left(7).compare(QLatin1String("file://"), Qt::CaseInsensitive) == 0;
    const QFileInfo info(fileUrl ? QUrl(path).toLocalFile() : path);
    if (fileUrl || (info.exists() && info.isFile()))
        return info.exists() ? Provider().icon(info) : TypeIcon(info.fileName());
    if (info.exists() && info.isDir())
        return Provider().icon(QFileIconProvider::Folder);
    // Web addresses and plain paths that do not exist end here; the made-up name only selects the
    // HTML type.
    if (!path.isEmpty())
        return TypeIcon(QStringLiteral("page.htm"));
    return {};
}

QIcon AppIcon()
{
    InitResourcesOnce();
    // The sizes the package installs into the desktop's icon theme: the window, the tray and
    // the application menu show the same picture.
    QIcon icon;
    // Both places of %1 take the same number, as in "16x16"; with each size added, Qt can pick a
    // fitting one instead of scaling a single image.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/linkhoard.png").arg(size));
    return icon;
}

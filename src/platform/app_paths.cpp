/*
 * Works out where the program and its data live from environment variables, the program's own
 * location and compiled-in install paths. The XDG functions supply base folders, and the per-user
 * folders append the product's folder name to them. ProgramFolder and ShippedResourceFolder start
 * from ProgramFile instead. Nothing is cached: each call reads the environment and the disk again,
 * so a changed variable shows at the next call. ProgramFolder and RuntimeFolder also create what
 * they return.
 */
#include "platform/app_paths.h"

#include "product_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

const QString kFolderName = QString::fromLatin1(kProductTitle);

// An unset variable and one set to nothing both come back empty, so callers use their default in
// either case.
QString envPath(const char* name)
{
    return QFile::decodeName(qgetenv(name));
}

QString homeFolder()
{
    const QString home = envPath("HOME");
    return home.isEmpty() ? QDir::homePath() : home;
}

QString stripSlash(QString path)
{
    // The size test keeps the root folder: "/data//" becomes "/data", but "/" stays "/".
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

bool isWritableFolder(const QString& folder)
{
    // access() also fails for a folder that does not exist, so a missing folder counts as not
    // writable.
    return !folder.isEmpty() && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

// The folder programs are installed to holds no user files, even for root who may write there.
bool isInstallFolder(const QString& folder)
{
#ifdef LINKHOARD_INSTALL_BINDIR
    // Canonical paths resolve symbolic links, so another route to the install folder still
    // matches. A missing folder gives an empty path, which must not count as equal to another
    // empty one.
    const QString installed = QFileInfo(QStringLiteral(LINKHOARD_INSTALL_BINDIR)).canonicalFilePath();
    return !installed.isEmpty() && QFileInfo(folder).canonicalFilePath() == installed;
#else
    Q_UNUSED(folder);
    return false;
#endif
}

} // namespace

QString WithTrailingSlash(const QString& path)
{
    if (path.isEmpty() || path.endsWith('/'))
        return path;
    return path + '/';
}

QString ProgramFile()
{
    // Qt knows the program's path only once the application object exists; before that the /proc
    // link tells it.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ProgramFolder()
{
    QString folder = envPath("LINKHOARD_HOME");
    if (folder.isEmpty()) {
        const QString own = QFileInfo(ProgramFile()).absolutePath();
        folder = isWritableFolder(own) && !isInstallFolder(own) ? own : UserDataFolder();
    }
    // cleanPath drops a trailing slash, so the slash is added last. A relative LINKHOARD_HOME is
    // resolved against the current folder.
    folder = WithTrailingSlash(QDir::cleanPath(QDir(folder).absolutePath()));
    QDir().mkpath(folder);
    return folder;
}

QString XdgConfigHome()
{
    const QString dir = envPath("XDG_CONFIG_HOME");
    return stripSlash(dir.isEmpty() ? homeFolder() + "/.config" : dir);
}

QString XdgDataHome()
{
    const QString dir = envPath("XDG_DATA_HOME");
    return stripSlash(dir.isEmpty() ? homeFolder() + "/.local/share" : dir);
}

QString UserFavoritesFolder()
{
    return stripSlash(homeFolder()) + "/Favorites";
}

QString AutostartFolder()
{
    return XdgConfigHome() + "/autostart";
}

QString UserConfigFolder()
{
    return XdgConfigHome() + '/' + kFolderName + '/';
}

QString UserDataFolder()
{
    return XdgDataHome() + '/' + kFolderName + '/';
}

QString XdgStateHome()
{
    const QString dir = envPath("XDG_STATE_HOME");
    return stripSlash(dir.isEmpty() ? homeFolder() + "/.local/state" : dir);
}

QString UserStateFolder()
{
    return XdgStateHome() + '/' + kFolderName + '/';
}

QString RuntimeFolder()
{
    const QString runtime = envPath("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return WithTrailingSlash(runtime);
    // No runtime folder (a bare session): a folder of our own that only we can enter.
    const QString folder = QDir::tempPath() + QStringLiteral("/linkhoard-%1").arg(::getuid());
    QDir().mkpath(folder);
    // mkpath follows the umask and also succeeds for a folder that was already there, so the mode
    // is set explicitly each time.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo info(folder);
    // isDir() follows symbolic links, hence the separate test for a link.
    if (info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid())
        return folder + '/';
    // Someone else owns that name: fall back to a folder inside our own config folder.
    const QString own = UserConfigFolder() + QStringLiteral("runtime");
    QDir().mkpath(own);
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return own + '/';
}

QString BuildSourceTree(const QString& programFolder)
{
    // The programs lie in <build>/src (tests in <build>/tests); the CMake cache names the sources.
    QDir dir(programFolder);
    // Looks in the given folder and three parents. For /b/src, a cache in /b is found on the
    // second pass, and its line ending in "=/home/me/proj" gives /home/me/proj.
    for (int up = 0; up < 4; ++up) {
        QFile cache(dir.filePath(QStringLiteral("CMakeCache.txt")));
        if (cache.open(QIODevice::ReadOnly)) {
            static const QByteArray kKey = "CMAKE_HOME_DIRECTORY:INTERNAL=";
            while (!cache.atEnd()) {
                const QByteArray line = cache.readLine().trimmed();
                if (line.startsWith(kKey))
                    return QFile::decodeName(line.mid(kKey.size()));
            }
            // The nearest cache decides: without the key in it, the search does not go on to the
            // parents.
            return QString();
        }
        if (!dir.cdUp())
            break;
    }
    return QString();
}

QString ShippedResourceFolder(const QString& name)
{
    const QString programFolder = QFileInfo(ProgramFile()).absolutePath();
    QStringList candidates;
    candidates << programFolder + '/' + name;
#ifdef LINKHOARD_INSTALL_DATADIR
    candidates << QStringLiteral(LINKHOARD_INSTALL_DATADIR) + '/' + name;
#endif
    const QString sources = BuildSourceTree(programFolder);
    if (!sources.isEmpty())
        candidates << sources + "/resources/" + name;
    // The order of the candidates is the priority, and the first that is an existing folder wins.
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isDir())
            return WithTrailingSlash(QDir::cleanPath(candidate));
    return QString();
}

/*
 * Gives tests a temporary home and points HOME, XDG variables and LINKHOARD_HOME into it, for this
 * process and the children it starts. One home is kept in a static slot; currentHome() makes it
 * when first asked, and resetCurrentHome() replaces it with a fresh one.
 */
#include "support/isolated_home.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <stdexcept>

namespace lhtest {

namespace {

void setEnv(const char* name, const QString& value)
{
    ::setenv(name, QFile::encodeName(value).constData(), 1);
}

std::unique_ptr<IsolatedHome>& homeSlot()
{
    // Built on the first call and destroyed at exit, which also removes the temporary folder.
    static std::unique_ptr<IsolatedHome> home;
    return home;
}

} // namespace

IsolatedHome::IsolatedHome()
    : m_dir(std::make_unique<QTemporaryDir>(QDir::tempPath() + "/lhtest-XXXXXX"))
{
    if (!m_dir->isValid())
        throw std::runtime_error("cannot create a temporary home for the test");
    QDir root(m_dir->path());
    for (const char* sub : {"home", "config", "data", "cache", "state", "runtime", "app"})
        root.mkpath(sub);
    // The XDG rules want the runtime folder open to its owner alone; the folder has to exist by
    // now.
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setEnv("HOME", root.filePath("home"));
    setEnv("XDG_CONFIG_HOME", configHome());
    setEnv("XDG_DATA_HOME", dataHome());
    setEnv("XDG_CACHE_HOME", root.filePath("cache"));
    setEnv("XDG_STATE_HOME", root.filePath("state"));
    setEnv("XDG_RUNTIME_DIR", runtimeDir());
    setEnv("LINKHOARD_HOME", appHome());
}

IsolatedHome::~IsolatedHome() = default;

QString IsolatedHome::root() const { return m_dir->path(); }
QString IsolatedHome::appHome() const { return m_dir->path() + "/app"; }
QString IsolatedHome::configHome() const { return m_dir->path() + "/config"; }
QString IsolatedHome::dataHome() const { return m_dir->path() + "/data"; }
QString IsolatedHome::runtimeDir() const { return m_dir->path() + "/runtime"; }

IsolatedHome& currentHome()
{
    if (!homeSlot())
        resetCurrentHome();
    return *homeSlot();
}

void resetCurrentHome()
{
    // Destroys the old home and its folder, so references from currentHome() are invalid after
    // this call.
    homeSlot().reset();
    homeSlot() = std::make_unique<IsolatedHome>();
}

QString dataFile(const QString& name)
{
    return QStringLiteral(LH_TEST_DATA_DIR) + "/" + name;
}

} // namespace lhtest

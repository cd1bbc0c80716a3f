#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace lhtest {

// Points HOME, the XDG folders and LINKHOARD_HOME into a fresh temporary folder, so
// that nothing a test does reaches the real user's files. The previous folder is
// removed when a new one is made.
class IsolatedHome {
public:
    IsolatedHome();
    ~IsolatedHome();

    QString root() const;
    // The folder LINKHOARD_HOME names (the program folder of the code under test).
    QString appHome() const;
    QString configHome() const;
    QString dataHome() const;
    QString runtimeDir() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The home of the running test; set up before each test by the test main.
IsolatedHome& currentHome();
void resetCurrentHome();

// Path of a file in tests/data.
QString dataFile(const QString& name);

} // namespace lhtest

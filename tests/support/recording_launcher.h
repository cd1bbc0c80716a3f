#pragma once

#include "platform/desktop_launcher.h"

#include <QList>
#include <QStringList>

namespace lhtest {

// Stands in for the desktop while it lives: records what would have been launched.
class RecordingLauncher : public TDesktopLauncher {
public:
    struct Launch {
        enum Kind { Url, NewWindow, Program } kind;
        QString target;
        QStringList arguments;
    };

    bool OpenUrl(const QUrl& url) override
    {
        launches.append({Launch::Url, url.toString(), {}});
        return true;
    }
    bool OpenInNewWindow(const QString& address) override
    {
        launches.append({Launch::NewWindow, address, {}});
        return true;
    }
    bool StartProgram(const QString& program, const QStringList& arguments) override
    {
        launches.append({Launch::Program, program, arguments});
        return programsStart;
    }

    QList<Launch> launches;
    bool programsStart = true; // what a program start reports

private:
    TDesktopLauncherOverride m_override{*this};
};

} // namespace lhtest

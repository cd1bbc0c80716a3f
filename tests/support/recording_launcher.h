#pragma once

#include "platform/desktop_launcher.h"

#include <QList>
#include <QStringList>

namespace lhtest {

// Stands in for the desktop while it lives: records what would have been launched.
class RecordingLauncher : public TDesktopLauncher {
public:
    struct Launch {
        enum Kind { Url, NewWindow, Program } kind; // Url: the desktop's handler or the browser's usual window
        QString target;
        QStringList arguments;
    };

    bool OpenUrl(const QUrl& url) override
    {
        launches.append({Launch::Url, url.toString(), {}});
        return true;
    }
    // Reports `browserFailure` at once (empty: the browser took the address).
    void OpenInBrowser(const QString& address, TBrowserWindow window, QObject*, TLaunchReport report) override
    {
        launches.append({window == TBrowserWindow::New ? Launch::NewWindow : Launch::Url, address, {}});
        if (report)
            report(browserFailure);
    }
    bool StartProgram(const QString& program, const QStringList& arguments) override
    {
        launches.append({Launch::Program, program, arguments});
        return programsStart;
    }

    QList<Launch> launches;
    bool programsStart = true; // what a program start reports
    QString browserFailure;

private:
    TDesktopLauncherOverride m_override{*this};
};

} // namespace lhtest

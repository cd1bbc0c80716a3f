#include "mainwindow/main_startup.h"
#include "mainwindow/main_web_panel.h"
#include "platform/web_sandbox.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Before anything can start the web engine.
    const QString notice = SwitchWebSandboxOffForRoot(::geteuid());
    if (!notice.isEmpty())
        std::fprintf(stderr, "%s\n", notice.toLocal8Bit().constData());
    TWebPanel::SetWelcomeOnFirstShow(true);
    return RunLinkhoard(argc, argv);
}

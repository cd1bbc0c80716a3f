#include "mainwindow/main_startup.h"
#include "mainwindow/main_web_panel.h"
#include "platform/web_sandbox.h"
#include "system/program_info_option.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Answered before anything starts, so that they work without a display.
    if (argc > 1) {
        if (const auto answer = InfoOptionAnswer(QString::fromLocal8Bit(argv[1]), LinkhoardHelp())) {
            std::fputs(answer->toLocal8Bit().constData(), stdout);
            return 0;
        }
    }
    // Before anything can start the web engine.
    const QString notice = SwitchWebSandboxOffForRoot(::geteuid());
    if (!notice.isEmpty())
        std::fprintf(stderr, "%s\n", notice.toLocal8Bit().constData());
    TWebPanel::SetWelcomeOnFirstShow(true);
    return RunLinkhoard(argc, argv);
}

/*
 * Answers an information option given as the first argument on standard output, or else passes all
 * the arguments to RunCompanionLauncher, whose result becomes the exit status.
 */
#include "launcher/launcher_run.h"
#include "system/program_info_option.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TW Linkhoard Service"));
    const QStringList arguments = QCoreApplication::arguments();
    if (const auto answer = InfoOptionAnswer(arguments.value(1), LauncherHelp())) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return 0;
    }
    return RunCompanionLauncher(arguments, QCoreApplication::applicationDirPath(), stderr);
}

#include "launcher/launcher_run.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TW Linkhoard Service"));
    return RunCompanionLauncher(QCoreApplication::arguments(), QCoreApplication::applicationDirPath(), stderr);
}

#pragma once

#include <QString>

#include <optional>

// "--help" or "--version" as a program's first argument: the text the program prints on
// its standard output before it ends with status 0, without starting anything else (no
// window, no display needed). --version gives the product's name and version, --help the
// `help` text. nullopt for any other argument.
std::optional<QString> InfoOptionAnswer(const QString& firstArgument, const QString& help);

// What linkhoard and linkhoardsvc print for --help.
QString LinkhoardHelp();
QString LauncherHelp();

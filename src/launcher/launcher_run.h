#pragma once

#include <QStringList>

#include <cstdio>

// linkhoardsvc [--url URL [--title TITLE] | --from-link LINK]
//
// With --url or --from-link the page is checked and written to the hand-over file first;
// a request the program does not take writes nothing and ends with a line on `err` and
// status 2. Then the launcher's job (DeliverHandOver); status 0 whatever became of it.
// `arguments` as QCoreApplication::arguments() gives them (program first).
int RunCompanionLauncher(const QStringList& arguments, const QString& launcherFolder, std::FILE* err);

#pragma once

#include <QCommandLineOption>
#include <QList>

class TCliCall;

// "linkhoard-cli cleanup DB": one JSON line per finding (duplicates, moved pages, dead links,
// nameless bookmarks, empty categories); --apply folds the duplicates or deletes the empty
// categories and saves DB with its .bak.
int RunCleanup(TCliCall& call);
QList<QCommandLineOption> CleanupOptions();

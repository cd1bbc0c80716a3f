#pragma once

#include <QCommandLineOption>
#include <QList>

class TCliCall;

// "linkhoard-cli check DB": checks the bookmarks of a database with the link checker and
// prints one JSON line per bookmark as its check ends; --write stores the results.
int RunCheck(TCliCall& call);
QList<QCommandLineOption> CheckOptions();

#pragma once

#include <QCommandLineOption>
#include <QList>

class TCliCall;

// linkhoard-cli password set|change|remove DB: what the window's password commands do.
QList<QCommandLineOption> PasswordCommandOptions();
int RunPassword(TCliCall& call);

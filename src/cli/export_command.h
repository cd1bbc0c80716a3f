#pragma once

#include <QCommandLineOption>
#include <QList>

class TCliCall;

// --category ID, --templates DIR.
QList<QCommandLineOption> ExportCommandOptions();

// linkhoard-cli export FORMAT DB OUT: the export dialog's writers, byte for byte.
int RunExportCommand(TCliCall& call);

#pragma once

#include <QStringList>

class QTextStream;

// "linkhoard-cli fetch URL": what "Get From Web" would fill, as one JSON object on `out`.
// Uses the proxy of the settings file; stores no icon. Needs a QCoreApplication. Returns
// 0 when a status line arrived (or the address is a local file), 1 when none did, 2 for a
// usage error.
int RunFetchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

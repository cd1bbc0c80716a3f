#pragma once

class TCliCall;

// "linkhoard-cli fetch URL": what "Get From Web" would fill, as one JSON object. Uses the
// proxy of the settings file; stores no icon. Needs a QCoreApplication. Succeeds when a
// status line arrived (whatever its code) or the address is a local file.
int RunFetchCommand(TCliCall& call);

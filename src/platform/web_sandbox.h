#pragma once

#include <QString>

#include <sys/types.h>

// The web engine's sandbox cannot run for root, and the engine then ends the whole
// process at its first page. For an effective user of root this switches the sandbox off
// (it must happen before the engine starts) and returns the one line to tell the user;
// otherwise, or when it is off already, it changes nothing and returns an empty text.
QString SwitchWebSandboxOffForRoot(uid_t effectiveUser);

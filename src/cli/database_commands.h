#pragma once

#include "store/load_status.h"

#include <QString>

class TCliCall;
class TDatabaseLock;

// The commands on database files: dump, resave, stats.
int RunDump(TCliCall& call);
int RunResave(TCliCall& call);
int RunStats(TCliCall& call);

// "<path>: <why the database did not load>".
QString LoadError(const QString& path, TLoadStatus status);

// Takes the lock of a database the command is about to write. False, said in one line,
// when a running linkhoard has the file open and --force was not given.
bool LockForWriting(const TCliCall& call, const QString& path, TDatabaseLock& lock);

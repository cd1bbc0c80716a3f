#pragma once

class TCliCall;
class TDatabaseLock;
class QString;

// The commands on database files: dump, resave, stats.
int RunDump(TCliCall& call);
int RunResave(TCliCall& call);
int RunStats(TCliCall& call);

// Takes the lock of a database the command is about to write. False, said in one line,
// when a running linkhoard has the file open and --force was not given.
bool LockForWriting(const TCliCall& call, const QString& path, TDatabaseLock& lock);

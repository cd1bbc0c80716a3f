#pragma once

#include "platform/registry_hive.h"

#include <QString>

#include <memory>

// The hives as last read, one per file, shared by every TRegistry of the process. A hive is
// parsed again only when its file changed: another program wrote it. The file's stamp
// (device, inode, size, and modification and change times to the nanosecond) tells; a
// save replaces the file, so every save gives a new inode as well.
class THiveCache {
public:
    // The hive as the file holds it now; a missing file is an empty hive. Throws
    // ERegistryException when the file exists but cannot be read.
    static std::shared_ptr<const TRegistryHive> Current(const QString& fileName);

    // Writes the hive (atomically, owner-only; throws ERegistryException) and keeps it as the
    // file's content. Only a writer holding the hive's write lock may keep it: without the
    // lock another program may have written in between, so the file is read again.
    static void Save(const QString& fileName, TRegistryHive hive, bool holdsWriteLock);
    // How many saves this process has made (tests check that a change is saved once).
    static int SaveCount();
};

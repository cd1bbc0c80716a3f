#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// Copies of other programs' files that must not be read in place (a browser's live
// database) go into one folder of the runtime folder, a sub-folder per copy, each readable
// by the owner only. A copy's sub-folder names the process that made it, so that what a
// crash or kill left behind can be told from a copy still in use.

// The folder the copies go into: "linkhoard-copies/" in RuntimeFolder(), made owner-only.
QString PrivateCopiesFolder();

// A new, empty, owner-only sub-folder for one copy, removed with everything in it when the
// object goes; not isValid() (see its errorString()) when it cannot be made.
std::unique_ptr<QTemporaryDir> MakePrivateCopyFolder();

// Removes the sub-folders of processes that no longer run. Called when the programs start
// and before each new copy.
void RemoveDeadPrivateCopies();

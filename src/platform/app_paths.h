#pragma once

#include <QString>

// Where the program and the user's files live. Every folder returned here ends with "/".

// Full path of the running program file.
QString ProgramFile();

// The program's own folder (AppFolder): LINKHOARD_HOME when set; otherwise the folder of
// the program file when it is writable (portable use, a build tree) and not the folder the
// programs are installed to; otherwise the per-user data folder. The folder is created when
// missing.
QString ProgramFolder();

// $XDG_CONFIG_HOME/TW Linkhoard/ (registry hives, the protection key). Not created here.
QString UserConfigFolder();
// $XDG_DATA_HOME/TW Linkhoard/. Not created here.
QString UserDataFolder();
// $XDG_STATE_HOME/TW Linkhoard/ (recovery files). Not created here.
QString UserStateFolder();
// $XDG_RUNTIME_DIR/, else a private (0700) folder in the temp folder, created on demand.
QString RuntimeFolder();

// The desktop's folders, without a trailing "/" (as the shell-folder values hold them).
QString XdgConfigHome();  // $XDG_CONFIG_HOME, default ~/.config
QString XdgDataHome();    // $XDG_DATA_HOME, default ~/.local/share
QString XdgStateHome();   // $XDG_STATE_HOME, default ~/.local/state
QString UserFavoritesFolder();  // $HOME/Favorites
QString AutostartFolder();      // $XDG_CONFIG_HOME/autostart

// A folder of shipped resources ("languages", "templates", "help"): next to the program,
// else in the install prefix, else in the source tree's resources/ when run from a build
// tree. Ends with "/"; empty when none is found.
QString ShippedResourceFolder(const QString& name);

// The source tree of the build tree a program in `programFolder` belongs to, as its
// CMakeCache.txt (in that folder or up to three above) names it; empty for an installed
// program or a copy outside a build tree.
QString BuildSourceTree(const QString& programFolder);

// Adds a trailing "/" to a non-empty path that lacks one.
QString WithTrailingSlash(const QString& path);

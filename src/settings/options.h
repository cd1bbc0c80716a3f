#pragma once

#include "settings/font_text.h"
#include "store/database_choice.h"
#include "store/database_key.h"

#include <QList>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

// One main-window rectangle per program mode: the bounds of the window when it is not
// maximised, and whether it is.
struct TWindowRect {
    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    bool Maximized = false;

    bool operator==(const TWindowRect&) const = default;
};

// The sizes of a splitter's two panes as last left; empty when never stored.
using TSplitSizes = QList<int>;

// All settings of the program: one process-wide record, read from "linkhoard.ini" in
// AppFolder at start and written back on confirmation of the options dialog and at exit.
// Folders end with "/" (NormalizeFolders). Texts are kept as QString; the file holds them
// in the system code page.
struct TOptions {
    QString AppFolder;            // program folder (ProgramFolder()), not stored
    QString AppFile;              // database file
    QString ExeName;              // program file, not stored
    QString HandOverFile;         // set at start by the hand-over code, not stored
    QString FavoritesFolder;      // not stored
    QString AppDataFolder;        // not stored
    QString lngFolder;
    QString lngFile = QStringLiteral("default.lng");
    QString tmpFolder;
    QString tmpFile = QStringLiteral("plain.htm");
    QString icoFolder;
    bool ListView = true;
    bool MainSplit = true;
    std::uint8_t ProgMode = 0;    // 0 normal, 1 compact, 2 browser
    // Off until the user asks: a program that puts itself into the desktop's autostart
    // unasked surprises its user.
    bool RunAtStart = false;
    bool StartPrgMin = false;
    bool AutoMiniOnOpen = true;
    bool OpenOneClick = false;
    bool ConfirmExit = true;
    bool ConfirmDelete = true;
    bool RememberCursor = true;
    bool ShowCatHeader = true;
    bool ShowCatInfo = false;
    bool ShowBkmHeader = true;
    bool ShowBkmInfo = false;
    bool ShowCategory = true;
    bool DisplayTrayIcon = true;
    bool MinimizeToTray = true;
    bool AutoSave = true;
    bool ModernMenus = true;
    bool ShowGrids = true;
    // Off once the user said "No thanks" to bringing in a browser's bookmarks at first start.
    bool OfferBrowserImport = true;
    bool CreateBakup = true;
    bool AlwaysSaveOnExit = true;
    bool ShowItemCount = true;
    bool ShowBrowser = true;
    bool UpdateTitle = true;
    bool UpdateProperties = true;
    std::int32_t IntAutoSave = 20;
    bool OnlyOneInstanse = true;
    std::array<TWindowRect, 3> WindowRects{};  // indexed by ProgMode
    TSplitSizes CategorySplit;    // spMain: category panel | the rest
    TSplitSizes BrowserSplit;     // spItem: bookmark list over the browser panel
    std::int32_t RootID = -1;
    std::int32_t ItemID = -1;
    bool ProxyEnable = false;
    QString ProxyServer = QStringLiteral("127.0.0.1");
    std::int32_t ProxyPort = 8080;
    bool ProxyAuthentication = false;
    QString ProxyUsername = QStringLiteral("NAME");
    QString ProxyPassword;        // clear in memory only; stored protected
    bool BasicAuthentication = false;
    // Link checker bounds: requests at once, to one host, and seconds one request may take.
    std::int32_t CheckRequests = 64;
    std::int32_t CheckRequestsPerHost = 6;
    std::int32_t CheckDeadline = 120;
    TFontData ListFont;
    // Offer the web addresses of a text copied to the clipboard (switched off for good here;
    // ClipboardMonitorStopped stops it for one run).
    bool WatchClipboard = true;
    bool ClipboardMonitorStopped = false;  // not stored
    QString EnteredPassword;      // never written anywhere
    QString DatabaseKey = QString::fromLatin1(kDefaultDatabaseKey);  // read, never written
};

// The process-wide record.
TOptions& Options();

// Name of the settings file inside AppFolder.
inline constexpr const char* kOptionsFileName = "linkhoard.ini";
// Full path of the settings file (AppFolder + "linkhoard.ini").
QString OptionsFilePath();

// Work area used for the screen-dependent position defaults when the caller has no screen.
QRect DefaultWorkArea();

// Sets AppFolder, ExeName, FavoritesFolder and AppDataFolder, normalizes the folders,
// resets ListFont to the built-in font and ClipboardMonitorStopped to false.
void InitOptions();
// Reads every key of the settings file (defaults for missing or bad ones). workArea is the
// screen's available area (the desktop less panels). An unreadable file reads as empty.
void LoadOptions(const QRect& workArea = DefaultWorkArea());
// Normalizes the folders and writes every key, in table order. Throws std::runtime_error
// when the file cannot be written (the old file is then left as it was).
void SaveOptions();
// Adds "/" to AppFolder and to each non-blank language, template and icon folder.
void NormalizeFolders();
// Stores the window's bounds (x = Left, y = Top) for the current ProgMode, keeping its
// Maximized mark; nothing for a mode other than 0, 1, 2.
void StoreWindowRect(const QRect& bounds);
// "240,520" and back; a text that is not two sizes, at least one of them above 0, reads as
// empty (no sizes stored).
TSplitSizes SplitSizesFromText(const QString& text);
QString SplitSizesToText(const TSplitSizes& sizes);

// Keeps the "Run" value (and so the desktop's autostart entry) in step with on.
// Registry failures are ignored.
void SetRunAtStart(bool on);
// Writes "DATFile" and "AppPath" under Software\TarvelWorks\LinkHoard\Parameters.
// Registry failures are ignored.
void RegisterProgramPaths();

// The file and registry steps of applying the settings. The main window runs the whole
// sequence: NormalizeFolders (1), grid lines (2), EnsureProgramFolders (3), its layout
// steps 5-9, SetRunAtStart(Options().RunAtStart) (10), RegisterProgramPaths (11), its steps
// 12-15, the auto-save timer from AutoSaveIntervalMs (16), its steps 17-18. The database
// file (4) is settled by EnsureDatabaseFile at start-up, before the load: switching it
// afterwards would part the collection from the file it came from.
//
// Makes each of lngFolder, tmpFolder, icoFolder that does not exist (one level; failures
// are ignored).
void EnsureProgramFolders();
// Settles AppFile before the database is loaded (ChooseDatabaseFile with the default
// AppFolder + "default.dat"): AppFile becomes the chosen path. An existing file with
// content is never written.
TDatabaseChoice EnsureDatabaseFile();
// Steps 1, 3, 10 and 11 in that order, for callers without a window (tests, tools).
void ApplyOptionsFileSteps();
// Interval of the auto-save timer in milliseconds: IntAutoSave minutes, 20 minutes when
// IntAutoSave is 0 or negative, at most what a timer can hold.
int AutoSaveIntervalMs();

// Registry key and value names used here (and by the launcher).
inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kParametersKey = "Software\\TarvelWorks\\LinkHoard\\Parameters";

/*
 * Keeps the program's settings in one process-wide record and moves them between memory, an INI
 * file and the registry. InitOptions must run first, because the settings file path and the
 * default folders are built from AppFolder. LoadOptions then fills the record, and
 * EnsureDatabaseFile can settle the database path using the key just read. SaveOptions writes the
 * stored part of the record back under the same sections and keys, the Boolean ones through tables
 * that loading shares. Folder paths are joined to file names by plain concatenation, so
 * NormalizeFolders runs wherever folders enter or leave the record.
 */
#include "settings/options.h"

#include "platform/app_paths.h"
#include "platform/code_page.h"
#include "platform/data_protection.h"
#include "platform/registry.h"
#include "product_version.h"
#include "settings/ini_file.h"
#include "system/registry_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <optional>
#include <stdexcept>

namespace {

const QString kGlobal = QStringLiteral("global parameters");
const QString kPosition = QStringLiteral("position and size");
// Earlier versions kept the window's state and panel sizes here too; the settings above are
// the only record now.
const QString kOldFormSection = QStringLiteral("mainform");
const QString kConnections = QStringLiteral("connections");
const QString kDefaultFontText = QStringLiteral("MS Sans Serif|8|clWindowText|1|");
// Counted in bytes after conversion to the system code page, not in characters, so a text with
// multi-byte characters reaches the limit sooner.
constexpr int kMaxDatabaseKeyBytes = 128;

// The Boolean keys of "global parameters", in the order they are read and written.
struct BoolKey {
    // This string is the key name in the settings file. After a change of spelling the value
    // already stored is no longer found, and the default applies.
    const char* key;
    // A pointer to member lets one table drive both reading and writing, so a new Boolean setting
    // needs one entry and cannot be loaded under one name and saved under another.
    bool TOptions::*field;
    // Used by LoadOptions when the key is missing. It replaces the member initialiser in TOptions,
    // so the two should agree.
    bool def;
};

// The Booleans are split into three tables because ProgMode and IntAutoSave, which are integers,
// are handled between them.
const BoolKey kBoolsBeforeProgMode[] = {
    {"ListView", &TOptions::ListView, true},
    {"MainSplit", &TOptions::MainSplit, true},
};

const BoolKey kBoolsBeforeIntAutoSave[] = {
    {"RunAtStart", &TOptions::RunAtStart, false},
    {"StartPrgMin", &TOptions::StartPrgMin, false},
    {"AutoMiniOnOpen", &TOptions::AutoMiniOnOpen, true},
    {"OpenOneClick", &TOptions::OpenOneClick, false},
    {"ConfirmExit", &TOptions::ConfirmExit, true},
    {"ConfirmDelete", &TOptions::ConfirmDelete, true},
    {"RememberCursor", &TOptions::RememberCursor, true},
    {"ShowCatHeader", &TOptions::ShowCatHeader, true},
    {"ShowCatInfo", &TOptions::ShowCatInfo, false},
    {"ShowBkmHeader", &TOptions::ShowBkmHeader, true},
    {"ShowBkmInfo", &TOptions::ShowBkmInfo, false},
    {"ShowCategory", &TOptions::ShowCategory, true},
    {"DisplayTrayIcon", &TOptions::DisplayTrayIcon, true},
    {"MinimizeToTray", &TOptions::MinimizeToTray, true},
    {"AutoSave", &TOptions::AutoSave, true},
};

const BoolKey kBoolsAfterIntAutoSave[] = {
    {"OnlyOneInstanse", &TOptions::OnlyOneInstanse, true},
    {"CreateBakup", &TOptions::CreateBakup, true},
    {"AlwaysSaveOnExit", &TOptions::AlwaysSaveOnExit, true},
    {"ShowItemCount", &TOptions::ShowItemCount, true},
    {"ShowBrowser", &TOptions::ShowBrowser, true},
    {"UpdateTitle", &TOptions::UpdateTitle, true},
    {"UpdateProperties", &TOptions::UpdateProperties, true},
    {"ModernMenus", &TOptions::ModernMenus, true},
    {"ShowGrids", &TOptions::ShowGrids, true},
    {"OfferBrowserImport", &TOptions::OfferBrowserImport, true},
    {"WatchClipboard", &TOptions::WatchClipboard, true},
};

// Indexed like WindowRects and by ProgMode, so the order must not change. Each name is the first
// part of a position key: mode 1 gives "Compact Left", "Compact Top" and so on.
const char* const kModeNames[3] = {"Normal", "Compact", "Browser"};

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// The position defaults; W and H are the work area's width and height.
std::array<TWindowRect, 3> defaultRects(const QRect& workArea)
{
    // With the 1024 by 768 default area, the normal window gets Top 768 / 2 - 210 = 174 and Left
    // 1024 / 2 - 310 = 202, and the browser window gets Left 1024 - 201 = 823.
    const int w = workArea.width();
    const int h = workArea.height();
    // The braces follow the member order of TWindowRect, which puts Top before Left.
    TWindowRect normal{h / 2 - 210, w / 2 - 310, 760, 560};
    TWindowRect compact{2, 2, 150, 300};
    TWindowRect browser{h / 2 - 210, w - 201, 760, 560};
    return {normal, compact, browser};
}

bool endsWithSeparator(const QString& path)
{
    return path.endsWith('/');
}

void appendSeparator(QString& folder)
{
    // A blank folder stays blank; adding the separator would turn an empty path into "/", the root
    // of the file system.
    if (!folder.trimmed().isEmpty() && !endsWithSeparator(folder))
        folder += '/';
}

QString readPassword(const TIniFile& ini)
{
    const QString stored = ini.ReadString(kConnections, key("ProxyPassword"), QString());
    // An empty value means no password is stored, so there is nothing to decrypt.
    if (stored.isEmpty())
        return stored;
    if (auto clear = UnprotectData(stored.toLatin1()); clear && LooksProtected(stored.toLatin1()))
        return QString::fromUtf8(*clear);
    // Kept in clear by an earlier version (or protected for another user): used as it is,
    // written protected at the next save.
    return stored;
}

QString protectedPassword(const QString& password)
{
    // Empty stays empty in the file too, which readPassword takes as no password without trying to
    // decrypt.
    if (password.isEmpty())
        return QString();
    return QString::fromLatin1(ProtectData(password.toUtf8()));
}

// Turns the false result of OpenKey into an exception, so the callers handle a key that does not
// open in the same catch block as a failed read or write.
void openRegistryKeyOrThrow(TRegistry& registry, const QString& path, bool create)
{
    if (!registry.OpenKey(path, create))
        throw ERegistryException("The registry key cannot be opened");
}

} // namespace

TOptions& Options()
{
    // Built on the first call, with the member initialisers of TOptions as its values until
    // InitOptions and LoadOptions run. Neither of those touches HandOverFile or EnteredPassword.
    static TOptions options;
    return options;
}

QString OptionsFilePath()
{
    return Options().AppFolder + QString::fromLatin1(kOptionsFileName);
}

QRect DefaultWorkArea()
{
    return QRect(0, 0, 1024, 768);
}

void InitOptions()
{
    TOptions& o = Options();
    o.ExeName = ProgramFile();
    o.AppFolder = ProgramFolder();
    o.FavoritesFolder = GetFavoritesFolder();
    o.AppDataFolder = GetAppDataFolder();
    // Gives AppFolder its trailing "/", which OptionsFilePath and the defaults in LoadOptions rely
    // on when they append names directly.
    NormalizeFolders();
    o.ListFont = TFontData{};
    o.ClipboardMonitorStopped = false;
}

void LoadOptions(const QRect& workArea)
{
    TOptions& o = Options();
    // Optional, so that a second TIniFile can be built in the same place when the constructor
    // throws for the real file.
    std::optional<TIniFile> file;
    try {
        file.emplace(OptionsFilePath());
    } catch (const EIniFileError&) {
        file.emplace(QString());  // unreadable: every key takes its default
    }
    const TIniFile& ini = *file;
    const auto text = [&](const QString& section, const char* name, const QString& def) {
        return ini.ReadString(section, key(name), def);
    };
    const auto readBools = [&](const auto& table) {
        for (const BoolKey& entry : table)
            o.*entry.field = ini.ReadBool(kGlobal, key(entry.key), entry.def);
    };

    o.AppFile = text(kGlobal, "AppFile", o.AppFolder + "default.dat");
    // The folder defaults have no trailing "/" here; NormalizeFolders at the end adds it to
    // defaults and stored values alike.
    o.lngFolder = text(kGlobal, "lngFolder", o.AppFolder + "Languages");
    o.lngFile = text(kGlobal, "lngFile", QStringLiteral("default.lng"));
    o.tmpFolder = text(kGlobal, "tmpFolder", o.AppFolder + "Templates");
    o.tmpFile = text(kGlobal, "tmpFile", QStringLiteral("plain.htm"));
    o.icoFolder = text(kGlobal, "icoFolder", o.AppFolder + "Icofiles");
    readBools(kBoolsBeforeProgMode);
    // Keeps the low eight bits so the value fits the field: 256 becomes 0 and -1 becomes 255.
    // Values from 3 to 255 can therefore remain, and code that indexes by ProgMode has to check
    // the range.
    o.ProgMode = static_cast<std::uint8_t>(ini.ReadInteger(kGlobal, key("ProgMode"), 0) & 0xFF);
    readBools(kBoolsBeforeIntAutoSave);
    o.IntAutoSave = ini.ReadInteger(kGlobal, key("IntAutoSave"), 20);
    readBools(kBoolsAfterIntAutoSave);

    const auto defaults = defaultRects(workArea);
    for (int mode = 0; mode < 3; ++mode) {
        const QString prefix = QString::fromLatin1(kModeNames[mode]) + ' ';
        TWindowRect& rect = o.WindowRects[mode];
        rect.Left = ini.ReadInteger(kPosition, prefix + "Left", defaults[mode].Left);
        rect.Top = ini.ReadInteger(kPosition, prefix + "Top", defaults[mode].Top);
        rect.Width = ini.ReadInteger(kPosition, prefix + "Width", defaults[mode].Width);
        rect.Height = ini.ReadInteger(kPosition, prefix + "Height", defaults[mode].Height);
        rect.Maximized = ini.ReadBool(kPosition, prefix + "Maximized", false);
    }
    o.CategorySplit = SplitSizesFromText(text(kPosition, "spMain", QString()));
    o.BrowserSplit = SplitSizesFromText(text(kPosition, "spItem", QString()));

    o.RootID = ini.ReadInteger(kGlobal, key("RootID"), -1);
    o.ItemID = ini.ReadInteger(kGlobal, key("ItemID"), -1);

    o.ProxyEnable = ini.ReadBool(kConnections, key("ProxyEnable"), false);
    o.ProxyServer = text(kConnections, "ProxyServer", QStringLiteral("127.0.0.1"));
    o.ProxyPort = ini.ReadInteger(kConnections, key("ProxyPort"), 8080);
    o.ProxyAuthentication = ini.ReadBool(kConnections, key("ProxyAuthentication"), false);
    o.ProxyUsername = text(kConnections, "ProxyUsername", QStringLiteral("NAME"));
    o.ProxyPassword = readPassword(ini);
    o.BasicAuthentication = ini.ReadBool(kConnections, key("BasicAuthentication"), false);
    // A value outside 1 to most is replaced by the fallback, not moved to the nearest limit:
    // CheckRequests=2000 gives 64, not 1024, and 0 gives 64 as well.
    const auto bounded = [&](const char* name, int fallback, int most) {
        const int value = ini.ReadInteger(kConnections, key(name), fallback);
        return value >= 1 && value <= most ? value : fallback;
    };
    o.CheckRequests = bounded("CheckRequests", 64, 1024);
    o.CheckRequestsPerHost = bounded("CheckRequestsPerHost", 6, 64);
    o.CheckDeadline = bounded("CheckDeadline", 120, 3600);

    // Parsing starts from a fresh font, so nothing of the previous ListFont carries over into the
    // loaded one.
    TFontData font;
    TextToFont(text(kPosition, "ListFont", kDefaultFontText), font);
    o.ListFont = font;

    const QString databaseKey = text(kGlobal, "DatabaseKey", QString());
    // An empty or overlong key falls back to the built-in one, so DatabaseKey is never empty after
    // loading. SaveOptions does not write this key.
    const bool usable = !databaseKey.isEmpty() && ToSystemCodePage(databaseKey).size() <= kMaxDatabaseKeyBytes;
    o.DatabaseKey = usable ? databaseKey : QString::fromLatin1(kDefaultDatabaseKey);

    NormalizeFolders();
}

void SaveOptions()
{
    NormalizeFolders();
    const TOptions& o = Options();
    // Protect first: a failure here must not leave a half-written file or a clear password.
    const QString password = protectedPassword(o.ProxyPassword);

    TIniFile ini(OptionsFilePath());  // an unreadable file throws: its keys are not lost
    const auto writeBools = [&](const auto& table) {
        for (const BoolKey& entry : table)
            ini.WriteBool(kGlobal, key(entry.key), o.*entry.field);
    };
    ini.WriteString(kGlobal, key("AppFile"), o.AppFile);
    ini.WriteString(kGlobal, key("lngFolder"), o.lngFolder);
    ini.WriteString(kGlobal, key("lngFile"), o.lngFile);
    ini.WriteString(kGlobal, key("tmpFolder"), o.tmpFolder);
    ini.WriteString(kGlobal, key("tmpFile"), o.tmpFile);
    ini.WriteString(kGlobal, key("icoFolder"), o.icoFolder);
    writeBools(kBoolsBeforeProgMode);
    ini.WriteInteger(kGlobal, key("ProgMode"), o.ProgMode);
    writeBools(kBoolsBeforeIntAutoSave);
    ini.WriteInteger(kGlobal, key("IntAutoSave"), o.IntAutoSave);
    writeBools(kBoolsAfterIntAutoSave);

    for (int mode = 0; mode < 3; ++mode) {
        const QString prefix = QString::fromLatin1(kModeNames[mode]) + ' ';
        const TWindowRect& rect = o.WindowRects[mode];
        ini.WriteInteger(kPosition, prefix + "Left", rect.Left);
        ini.WriteInteger(kPosition, prefix + "Top", rect.Top);
        ini.WriteInteger(kPosition, prefix + "Width", rect.Width);
        ini.WriteInteger(kPosition, prefix + "Height", rect.Height);
        ini.WriteBool(kPosition, prefix + "Maximized", rect.Maximized);
    }
    ini.WriteString(kPosition, key("spMain"), SplitSizesToText(o.CategorySplit));
    ini.WriteString(kPosition, key("spItem"), SplitSizesToText(o.BrowserSplit));
    ini.EraseSection(kOldFormSection);

    ini.WriteInteger(kGlobal, key("RootID"), o.RootID);
    ini.WriteInteger(kGlobal, key("ItemID"), o.ItemID);

    ini.WriteBool(kConnections, key("ProxyEnable"), o.ProxyEnable);
    ini.WriteString(kConnections, key("ProxyServer"), o.ProxyServer);
    ini.WriteInteger(kConnections, key("ProxyPort"), o.ProxyPort);
    ini.WriteBool(kConnections, key("ProxyAuthentication"), o.ProxyAuthentication);
    ini.WriteString(kConnections, key("ProxyUsername"), o.ProxyUsername);
    // Writes the copy protected at the top of the function; o.ProxyPassword itself is clear text
    // and must not be written here.
    ini.WriteString(kConnections, key("ProxyPassword"), password);
    ini.WriteBool(kConnections, key("BasicAuthentication"), o.BasicAuthentication);
    ini.WriteInteger(kConnections, key("CheckRequests"), o.CheckRequests);
    ini.WriteInteger(kConnections, key("CheckRequestsPerHost"), o.CheckRequestsPerHost);
    ini.WriteInteger(kConnections, key("CheckDeadline"), o.CheckDeadline);

    ini.WriteString(kPosition, key("ListFont"), FontToText(o.ListFont));
    ini.UpdateFile();
}

// Repeating the call changes nothing, since a folder that already ends in "/" is left alone. That
// is why loading, saving and applying can each call it.
void NormalizeFolders()
{
    TOptions& o = Options();
    if (!o.AppFolder.isEmpty() && !endsWithSeparator(o.AppFolder))
        o.AppFolder += '/';
    appendSeparator(o.lngFolder);
    appendSeparator(o.tmpFolder);
    appendSeparator(o.icoFolder);
}

void StoreWindowRect(const QRect& bounds)
{
    TOptions& o = Options();
    // Also guards the array index below, as ProgMode can hold any value up to 255.
    if (o.ProgMode > 2)
        return;
    TWindowRect& rect = o.WindowRects[o.ProgMode];
    // Member order again: y goes to Top and x to Left. The old Maximized mark is read before the
    // assignment replaces the rectangle.
    rect = TWindowRect{bounds.y(), bounds.x(), bounds.width(), bounds.height(), rect.Maximized};
}

TSplitSizes SplitSizesFromText(const QString& text)
{
    // "240,520" gives two parts and both sizes. "240", "240,x" and "240,-5" all give an empty
    // list, so a half-valid pair is never used.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return {};
    TSplitSizes sizes;
    for (const QString& part : parts) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (!ok || size < 0)
            return {};
        sizes.append(size);
    }
    // "0,520" is kept, since one pane may be closed, while "0,0" reads as nothing stored. The sum
    // is taken in 64 bits because two large int values could overflow.
    return static_cast<qint64>(sizes[0]) + sizes[1] > 0 ? sizes : TSplitSizes{};
}

QString SplitSizesToText(const TSplitSizes& sizes)
{
    // An empty list gives an empty text, which SplitSizesFromText reads back as empty.
    QStringList parts;
    for (int size : sizes)
        parts.append(QString::number(size));
    return parts.join(QLatin1Char(','));
}

void SetRunAtStart(bool on)
{
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        // The key is not created when missing; the failed open then ends the function through the
        // catch block.
        openRegistryKeyOrThrow(registry, key(kRunKey), false);
        const QString title = key(kProductTitle);
        const QString current = registry.ReadString(title);
        const QString program = Options().ExeName;
        if (on) {
            // Writes only when the entry is blank or names another program file, for example after
            // the program was moved.
            if (current.trimmed().isEmpty() || current != program)
                registry.WriteString(title, program);
        } else if (!current.trimmed().isEmpty()) {
            registry.DeleteValue(title);
        }
    } catch (const std::exception&) {
        // Starting with the desktop is a convenience; a registry that cannot be written
        // changes nothing else.
    }
}

void RegisterProgramPaths()
{
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        // Unlike the Run key, this key is created when it does not exist yet.
        openRegistryKeyOrThrow(registry, key(kParametersKey), true);
        registry.WriteString(QStringLiteral("DATFile"), Options().AppFile);
        registry.WriteString(QStringLiteral("AppPath"), Options().ExeName);
    } catch (const std::exception&) {
        // Only the launcher needs these; it then starts the program from its own folder.
    }
}

void EnsureProgramFolders()
{
    const TOptions& o = Options();
    for (const QString& folder : {o.lngFolder, o.tmpFolder, o.icoFolder}) {
        // A blank setting is skipped, as it names no folder to make.
        if (folder.trimmed().isEmpty() || QFileInfo(folder).isDir())
            continue;
        QDir().mkdir(folder);  // one level; a failure leaves the folder missing
    }
}

TDatabaseChoice EnsureDatabaseFile()
{
    TOptions& o = Options();
    // Needs LoadOptions to have run, for both AppFile and DatabaseKey. The chosen path goes back
    // into AppFile, so RegisterProgramPaths and SaveOptions pass on the file really in use.
    const TDatabaseChoice choice = ChooseDatabaseFile(o.AppFile, o.AppFolder + "default.dat", o.DatabaseKey);
    o.AppFile = choice.path;
    return choice;
}

void ApplyOptionsFileSteps()
{
    NormalizeFolders();
    EnsureProgramFolders();
    SetRunAtStart(Options().RunAtStart);
    RegisterProgramPaths();
}

int AutoSaveIntervalMs()
{
    constexpr int kMinute = 60000;
    const int minutes = Options().IntAutoSave;
    if (minutes <= 0)
        return 20 * kMinute;
    // The limit is tested by division, before multiplying, so the product cannot overflow. INT_MAX
    // / 60000 is 35791, so longer settings give 35791 * 60000 = 2147460000 ms; 5 minutes give
    // 300000.
    return minutes > INT_MAX / kMinute ? (INT_MAX / kMinute) * kMinute : minutes * kMinute;
}

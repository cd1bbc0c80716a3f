/*
 * Exercises the process-wide record returned by Options(): its setup by InitOptions, loading from
 * and saving to linkhoard.ini, and the steps that act on it, such as making folders, setting
 * autostart and registering paths. The record outlives a single test, so the fixture replaces it
 * before each one and runs InitOptions, which sets the folder where the tests place the ini file.
 * Most tests then write an ini text or change fields, call LoadOptions or SaveOptions, and compare
 * the record or the raw file. The split size test at the end converts text only and needs no
 * fixture.
 */
#include "settings/options.h"

#include "platform/app_paths.h"
#include "platform/data_protection.h"
#include "platform/registry.h"
#include "settings/ini_file.h"
#include "support/isolated_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty array, the same as a file with no content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each call replaces the whole file. A failed ASSERT leaves only this helper, not the test that
// called it, which is also why the helper must return void.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class OptionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // LoadOptions is left to the tests, so that they can write an ini file first or look at
        // the record before anything is read.
        Options() = TOptions{};
        InitOptions();
        app = Options().AppFolder;
    }
    // Starts the program again: a fresh record from the file.
    void restart(const QRect& workArea = DefaultWorkArea())
    {
        // Values still in memory are dropped here. What a test reads after restart() therefore
        // shows what reached the file, not what was left from before.
        Options() = TOptions{};
        InitOptions();
        LoadOptions(workArea);
    }
    void writeSettings(const QByteArray& text) { writeFile(app + "linkhoard.ini", text); }

    QString app;
};

} // namespace

TEST_F(OptionsTest, InitSetsTheProgramsFolders)
{
    const TOptions& o = Options();
    EXPECT_EQ(o.AppFolder, lhtest::currentHome().appHome() + '/');
    EXPECT_EQ(o.ExeName, ProgramFile());
    EXPECT_EQ(o.AppDataFolder, XdgDataHome());
    EXPECT_EQ(o.FavoritesFolder, UserFavoritesFolder());
    EXPECT_EQ(OptionsFilePath(), app + "linkhoard.ini");
}

TEST_F(OptionsTest, FirstStartWritesEveryKeyInTableOrder)
{
    // The work area is passed explicitly because the window positions below are compared as fixed
    // numbers.
    LoadOptions(QRect(0, 0, 1024, 738));
    const TOptions& o = Options();
    EXPECT_EQ(o.AppFile, app + "default.dat");
    EXPECT_EQ(o.lngFolder, app + "Languages/");
    EXPECT_EQ(o.DatabaseKey, QStringLiteral("AmberQuillOrchardSet"));
    // TWindowRect lists the top before the left: 159 is written as Normal Top and 202 as Normal
    // Left in the text below.
    EXPECT_EQ(o.WindowRects[0], (TWindowRect{159, 202, 760, 560}));
    EXPECT_EQ(o.WindowRects[1], (TWindowRect{2, 2, 150, 300}));
    EXPECT_EQ(o.WindowRects[2], (TWindowRect{159, 823, 760, 560}));
    EXPECT_EQ(o.RootID, -1);
    EXPECT_EQ(o.ListFont, TFontData{});
    // A first start leaves the desktop's autostart alone.
    EXPECT_FALSE(o.RunAtStart);
    EXPECT_FALSE(QFile::exists(AutostartFolder() + "/tw-linkhoard.desktop"));
    SaveOptions();

    // arg(app) replaces every %1 with the program's folder. The text has no DatabaseKey line,
    // although the record holds a key at this point.
    const QString expected = QStringLiteral(
        "[global parameters]\n"
        "AppFile=%1default.dat\nlngFolder=%1Languages/\nlngFile=default.lng\ntmpFolder=%1Templates/\n"
        "tmpFile=plain.htm\nicoFolder=%1Icofiles/\nListView=1\nMainSplit=1\nProgMode=0\nRunAtStart=0\n"
        "StartPrgMin=0\nAutoMiniOnOpen=1\nOpenOneClick=0\nConfirmExit=1\nConfirmDelete=1\n"
        "RememberCursor=1\nShowCatHeader=1\nShowCatInfo=0\nShowBkmHeader=1\nShowBkmInfo=0\n"
        "ShowCategory=1\nDisplayTrayIcon=1\nMinimizeToTray=1\nAutoSave=1\nIntAutoSave=20\n"
        "OnlyOneInstanse=1\nCreateBakup=1\nAlwaysSaveOnExit=1\nShowItemCount=1\nShowBrowser=1\n"
        "UpdateTitle=1\nUpdateProperties=1\nModernMenus=1\nShowGrids=1\nOfferBrowserImport=1\nWatchClipboard=1\nRootID=-1\nItemID=-1\n"
        "[position and size]\n"
        "Normal Left=202\nNormal Top=159\nNormal Width=760\nNormal Height=560\nNormal Maximized=0\n"
        "Compact Left=2\nCompact Top=2\nCompact Width=150\nCompact Height=300\nCompact Maximized=0\n"
        "Browser Left=823\nBrowser Top=159\nBrowser Width=760\nBrowser Height=560\nBrowser Maximized=0\n"
        "spMain=\nspItem=\n"
        "ListFont=MS Sans Serif|8|clWindowText|1|\n"
        "[connections]\n"
        "ProxyEnable=0\nProxyServer=127.0.0.1\nProxyPort=8080\nProxyAuthentication=0\n"
        "ProxyUsername=NAME\nProxyPassword=\nBasicAuthentication=0\n"
        "CheckRequests=64\nCheckRequestsPerHost=6\nCheckDeadline=120\n").arg(app);
    // Line endings are normalised first, so the comparison fixes the keys, their order and their
    // values, but not the kind of line break.
    EXPECT_EQ(QString::fromUtf8(readFile(OptionsFilePath())).replace("\r\n", "\n"), expected);

    // Only the group and other bits are masked out and compared with none, so the owner's own
    // rights may be anything. The file also holds the proxy password.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFile(OptionsFilePath()).permissions() & others, QFile::Permissions());
}

TEST_F(OptionsTest, ValuesOfTheWrongFormTakeTheirDefaults)
{
    // The section names differ in case from those the program writes, so loading must match them
    // regardless of case. NewerKey is a key the program does not know.
    writeSettings("[Global Parameters]\n"
                  "ShowGrids=yes\nListView=0\nMainSplit=7\nIntAutoSave=soon\nProgMode=261\n"
                  "AppFile=\nlngFolder=\ntmpFolder=/srv/Templates\nRootID=12\nNewerKey=kept\n"
                  "[Position and Size]\nNormal Left=-40\nListFont=\n"
                  "[connections]\nCheckRequests=0\nCheckRequestsPerHost=9999\nCheckDeadline=30\n");
    LoadOptions();
    const TOptions& o = Options();
    EXPECT_TRUE(o.ShowGrids);
    EXPECT_FALSE(o.ListView);
    EXPECT_TRUE(o.MainSplit);
    EXPECT_EQ(o.IntAutoSave, 20);
    // 261 is 256 + 5, so the low 8 bits leave 5.
    EXPECT_EQ(o.ProgMode, 5) << "kept in 8 bits";
    EXPECT_EQ(o.AppFile, QString()) << "present but empty";
    EXPECT_EQ(o.lngFolder, QString()) << "no separator added to an empty folder";
    EXPECT_EQ(o.tmpFolder, QStringLiteral("/srv/Templates/"));
    EXPECT_EQ(o.icoFolder, app + "Icofiles/");
    EXPECT_EQ(o.RootID, 12);
    EXPECT_EQ(o.WindowRects[0].Left, -40);
    // An empty ListFont differs from a missing one. The missing key on a first start gives
    // TFontData{}, saved as MS Sans Serif 8, while the empty value gives Arial 10.
    EXPECT_EQ(o.ListFont, (TFontData{QStringLiteral("Arial"), 10, clBlack, 1}));
    // A number outside the range takes the default rather than the nearest limit: 0 becomes 64,
    // and 9999 becomes 6 below. The 30 is in range and stays.
    EXPECT_EQ(o.CheckRequests, 64) << "at least one request at once";
    EXPECT_EQ(o.CheckRequestsPerHost, 6) << "out of range";
    EXPECT_EQ(o.CheckDeadline, 30);

    // Saving merges into the existing file: the unknown key survives, the sections keep their
    // spelling and are not added a second time, and values that were replaced on loading are
    // written in their corrected form.
    SaveOptions();
    const TIniFile ini(OptionsFilePath());
    EXPECT_EQ(ini.ReadString("global parameters", "NewerKey", ""), QStringLiteral("kept"));
    EXPECT_EQ(ini.ReadInteger("global parameters", "ProgMode", 0), 5);
    EXPECT_EQ(ini.ReadString("global parameters", "ShowGrids", ""), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Global Parameters", "Position and Size", "connections"}));
}

TEST_F(OptionsTest, SavedValuesReadBack)
{
    LoadOptions();
    TOptions& o = Options();
    o.AppFile = QStringLiteral("/data/Mine ü.dat");
    o.ProgMode = 2;
    o.ConfirmExit = false;
    o.IntAutoSave = 5;
    o.RootID = 77;
    o.ItemID = 78;
    o.ProxyEnable = true;
    o.ProxyPort = 3128;
    o.ListFont = TFontData{QStringLiteral("DejaVu Sans"), 11, 0x00336699, 204, true, false, true, false};
    // The rectangle goes into the slot of the current ProgMode, set to 2 above, so it is read back
    // from WindowRects[2]. QRect takes left before top, hence 20, 10 in the check.
    StoreWindowRect(QRect(10, 20, 300, 400));
    o.WindowRects[0].Maximized = true;
    o.CategorySplit = {200, 500};
    o.BrowserSplit = {};
    // A copy is needed because o refers to the shared record, which restart() overwrites.
    const TOptions saved = o;
    SaveOptions();

    restart();
    const TOptions& r = Options();
    EXPECT_EQ(r.AppFile, saved.AppFile);
    EXPECT_EQ(r.ProgMode, 2);
    EXPECT_FALSE(r.ConfirmExit);
    EXPECT_EQ(r.IntAutoSave, 5);
    EXPECT_EQ(r.RootID, 77);
    EXPECT_EQ(r.ItemID, 78);
    EXPECT_TRUE(r.ProxyEnable);
    EXPECT_EQ(r.ProxyPort, 3128);
    EXPECT_EQ(r.ListFont, saved.ListFont);
    EXPECT_EQ(r.WindowRects[2], (TWindowRect{20, 10, 300, 400}));
    EXPECT_EQ(r.WindowRects[0], saved.WindowRects[0]);
    EXPECT_TRUE(r.WindowRects[0].Maximized);
    EXPECT_EQ(r.CategorySplit, (TSplitSizes{200, 500}));
    EXPECT_TRUE(r.BrowserSplit.isEmpty());
}

TEST_F(OptionsTest, StoreWindowRectOnlyForKnownModes)
{
    Options().ProgMode = 1;
    StoreWindowRect(QRect(5, 6, 7, 8));
    EXPECT_EQ(Options().WindowRects[1], (TWindowRect{6, 5, 7, 8}));
    // A mode of 5 can come from the ini file, as 261 does in an earlier test. ProgMode selects the
    // slot, so a mode without one must leave the rectangles as they are.
    Options().ProgMode = 5;
    const auto before = Options().WindowRects;
    StoreWindowRect(QRect(1, 1, 1, 1));
    EXPECT_EQ(Options().WindowRects, before);
}

TEST_F(OptionsTest, DatabaseKeyIsReadButNeverWritten)
{
    struct Case {
        QByteArray stored;  // empty: no key in the file
        QString expected;
    };
    // The length limit is 128: a key of 129 characters gives way to the default, while one of 128
    // is used whole. An empty value counts as no key, and a blank inside a key is kept.
    const Case cases[] = {
        {"", "AmberQuillOrchardSet"},
        {"DatabaseKey=\n", "AmberQuillOrchardSet"},
        {"DatabaseKey=" + QByteArray(129, 'k') + "\n", "AmberQuillOrchardSet"},
        {"DatabaseKey=" + QByteArray(128, 'k') + "\n", QString(128, 'k')},
        {"DatabaseKey=Own Key\n", "Own Key"},
    };
    for (const Case& c : cases) {
        writeSettings("[global parameters]\n" + c.stored);
        restart();
        EXPECT_EQ(Options().DatabaseKey, c.expected) << c.stored.constData();
    }
    // SaveOptions keeps lines it finds in the file, so the key line of the last case has to go
    // first. Whatever the file holds afterwards was written by SaveOptions.
    QFile::remove(OptionsFilePath());
    Options().DatabaseKey = QStringLiteral("Own Key");
    SaveOptions();
    EXPECT_FALSE(readFile(OptionsFilePath()).contains("DatabaseKey"));
}

TEST_F(OptionsTest, ProxyPasswordIsStoredProtected)
{
    LoadOptions();
    Options().ProxyPassword = QStringLiteral("hunter2 ü");
    SaveOptions();
    const QByteArray file = readFile(OptionsFilePath());
    EXPECT_FALSE(file.contains("hunter2"));
    // Searching for the clear text would also succeed if nothing had been stored, so the value
    // itself is read and its protected form checked.
    const QString stored = TIniFile(OptionsFilePath()).ReadString("connections", "ProxyPassword", "");
    EXPECT_TRUE(LooksProtected(stored.toLatin1()));
    restart();
    EXPECT_EQ(Options().ProxyPassword, QStringLiteral("hunter2 ü"));

    // A password an earlier version kept in clear is used, then written protected.
    writeSettings("[connections]\nProxyPassword=plain old\n");
    restart();
    EXPECT_EQ(Options().ProxyPassword, QStringLiteral("plain old"));
    SaveOptions();
    EXPECT_FALSE(readFile(OptionsFilePath()).contains("plain old"));
    restart();
    EXPECT_EQ(Options().ProxyPassword, QStringLiteral("plain old"));
}

TEST_F(OptionsTest, ApplyMakesFoldersAndLeavesTheDatabaseAsStartUpSettledIt)
{
    writeSettings("[global parameters]\nAppFile=\nlngFolder=\n");
    LoadOptions();
    // AppFile is present but empty, so there is no database to open. EnsureDatabaseFile falls back
    // to default.dat, creates it and puts its path into the record.
    EXPECT_EQ(EnsureDatabaseFile().outcome, TDatabaseChoice::TOutcome::FellBack);
    EXPECT_EQ(Options().AppFile, app + "default.dat");
    EXPECT_GT(QFileInfo(Options().AppFile).size(), 0) << "a valid empty database, not an empty file";

    // The ini text does not mention the template and icon folders, so both hold their defaults
    // below the program's folder.
    ApplyOptionsFileSteps();
    EXPECT_TRUE(QDir(app + "Templates").exists());
    EXPECT_TRUE(QDir(app + "Icofiles").exists());

    // Applying the settings later never moves the database: the collection came from it.
    Options().AppFile = app + "gone.dat";
    Options().tmpFolder = app + "a/b/";  // one level only: not made
    ApplyOptionsFileSteps();
    EXPECT_EQ(Options().AppFile, app + "gone.dat");
    EXPECT_FALSE(QFile::exists(app + "gone.dat"));
    EXPECT_FALSE(QDir(app + "a").exists());
}

TEST_F(OptionsTest, AutoSaveInterval)
{
    // Minutes become milliseconds: 1 gives 60000. Zero and negative values count as the default of
    // 20, thus 1200000. Large values stop at 35791 minutes, since 35791 * 60000 = 2147460000 still
    // fits a 32-bit int and 35792 * 60000 = 2147520000 does not.
    const std::pair<int, int> cases[] = {{0, 1200000}, {1, 60000}, {20, 1200000}, {-3, 1200000},
                                         {1000000, 35791 * 60000}};
    for (const auto& [minutes, ms] : cases) {
        Options().IntAutoSave = minutes;
        EXPECT_EQ(AutoSaveIntervalMs(), ms) << minutes;
    }
}

TEST_F(OptionsTest, RunAtStartFollowsTheSettingAndTheProgramsPath)
{
    const QString entry = AutostartFolder() + "/tw-linkhoard.desktop";
    Options().ExeName = QStringLiteral("/old place/linkhoard");
    SetRunAtStart(true);
    // Autostart lives in two places, the registry value and the desktop entry. The path has a
    // blank in it, so the Exec line needs quotes, while the registry value holds the bare path.
    EXPECT_EQ(ReadUserRegString(QString::fromLatin1(kRunKey), "TW Linkhoard"), QStringLiteral("/old place/linkhoard"));
    EXPECT_TRUE(readFile(entry).contains("Exec=\"/old place/linkhoard\""));

    Options().ExeName = QStringLiteral("/new/linkhoard");
    // Setting it again while it is already on must replace the stored path, or a program that has
    // moved would be started from its old place.
    SetRunAtStart(true);
    EXPECT_EQ(ReadUserRegString(QString::fromLatin1(kRunKey), "TW Linkhoard"), QStringLiteral("/new/linkhoard"));

    SetRunAtStart(false);
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_EQ(ReadUserRegString(QString::fromLatin1(kRunKey), "TW Linkhoard"), QString());
}

TEST_F(OptionsTest, ProgramPathsAreRegisteredForTheLauncher)
{
    Options().AppFile = QStringLiteral("/data/bookmarks.dat");
    Options().ExeName = QStringLiteral("/opt/linkhoard/linkhoard");
    // Both values are taken from the record at the time of the call, so AppFile and ExeName have
    // to be set first.
    RegisterProgramPaths();
    const QString key = QString::fromLatin1(kParametersKey);
    EXPECT_EQ(ReadUserRegString(key, "DATFile"), QStringLiteral("/data/bookmarks.dat"));
    EXPECT_EQ(ReadUserRegString(key, "AppPath"), QStringLiteral("/opt/linkhoard/linkhoard"));
}

TEST(SplitSizesText, TwoSizesOrNone)
{
    // Valid text is exactly two non-negative numbers, blanks around them allowed, with at least
    // one above zero: "0,300" counts but "0,0" does not. Anything else gives the empty sizes,
    // which are written as an empty text and so read back unchanged.
    const struct {
        const char* text;
        TSplitSizes sizes;
    } cases[] = {
        {"240,520", {240, 520}}, {" 0 , 300 ", {0, 300}}, {"", {}},      {"240", {}},
        {"1,2,3", {}},           {"-5,300", {}},          {"0,0", {}},    {"a,5", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitSizesFromText(QString::fromLatin1(c.text)), c.sizes) << c.text;
    EXPECT_EQ(SplitSizesToText({240, 520}), QStringLiteral("240,520"));
    EXPECT_EQ(SplitSizesToText({}), QString());
}

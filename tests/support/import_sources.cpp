/*
 * Sets up import sources in the test home for the life of one object. The constructor writes the
 * files, then points the options and the browser command at them; the destructor passes an empty
 * browser command override.
 */
#include "support/import_sources.h"

#include "platform/browser_command.h"
#include "settings/options.h"
#include "support/fixture_files.h"
#include "support/isolated_home.h"

#include <QFile>

namespace lhtest {

// hotlist is built from data, which works because data is declared first.
ImportSources::ImportSources()
    : favorites(currentHome().root() + QStringLiteral("/Favorites"))
    , data(currentHome().root() + QStringLiteral("/data"))
    , hotlist(data + QStringLiteral("/opera/opera6.adr"))
    , browser(currentHome().root() + QStringLiteral("/fake-browser"))
{
    WriteFixtureFile(favorites + QStringLiteral("/News/Daily.url"), "[InternetShortcut]\r\nURL=https://daily.example/\r\n");
    WriteFixtureFile(hotlist, "Opera Hotlist version 2.0\n\n#FOLDER\n\tNAME=Work\n\n#URL\n\tNAME=Wiki\n"
                              "\tURL=https://wiki.example/\n\tDESCRIPTION=Team notes\n\n-\n");
    WriteFixtureFile(browser, "#!/bin/sh\necho 'Fake Browser 1.2.3'\n");
    // The script needs the execute bit to be started as a program.
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Options().FavoritesFolder = favorites;
    Options().AppDataFolder = data;
    SetBrowserCommandOverride(browser);
}

ImportSources::~ImportSources()
{
    SetBrowserCommandOverride({});
}

} // namespace lhtest

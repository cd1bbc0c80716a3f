/*
 * Searches a database for the words of a text and prints the matching records as dump does. The
 * options are settled first because the search index is built from them, and the text is split by
 * that same index. Finding nothing prints nothing and still counts as success.
 */
#include "cli/find_command.h"

#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "cli/database_commands.h"
#include "cli/database_password.h"
#include "cli/record_json.h"
#include "store/my_bookmark.h"
#include "store/quick_search.h"

#include <QCommandLineOption>

namespace {

// Limits the options to the fields named in a list like "title,url"; false for an unknown name.
bool SetFields(const QString& list, TQuickSearchOptions& options, QString& unknown)
{
    // The fields are cleared first, so just the named ones are searched: "title, URL" turns on
    // InTitle and InURL, since blanks and case do not matter. An empty entry, as in "title,", is
    // an unknown name.
    options.InTitle = options.InURL = options.InNote = options.InKeywords = false;
    for (const QString& raw : list.split(QLatin1Char(','))) {
        const QString name = raw.trimmed().toLower();
        if (name == QLatin1String("title"))
            options.InTitle = true;
        else if (name == QLatin1String("url"))
            options.InURL = true;
        else if (name == QLatin1String("note"))
            options.InNote = true;
        else if (name == QLatin1String("keywords"))
            options.InKeywords = true;
        else {
            // The name is handed back as it was typed, for the message. The options are half set
            // at this point, so the caller must not use them after false.
            unknown = raw;
            return false;
        }
    }
    return true;
}

} // namespace

QCommandLineOption FindInOption()
{
    return QCommandLineOption(QStringLiteral("in"),
                              QStringLiteral("Look only in these fields: title, url, note, keywords (comma-separated)."),
                              QStringLiteral("FIELDS"));
}

QCommandLineOption FindCaseOption()
{
    return QCommandLineOption(QStringLiteral("case"), QStringLiteral("Letter case and accents count."));
}

QCommandLineOption FindWordsOption()
{
    return QCommandLineOption(QStringLiteral("words"), QStringLiteral("Match whole words only."));
}

int RunFind(TCliCall& call)
{
    const QString text = call.Argument(0);
    const QString path = call.Argument(1);
    TQuickSearchOptions options;
    // Without --in the fields keep the defaults of TQuickSearchOptions.
    if (call.IsSet(QStringLiteral("in"))) {
        QString unknown;
        if (!SetFields(call.Value(QStringLiteral("in")), options, unknown))
            return call.UsageError(QStringLiteral("--in: unknown field \"%1\"").arg(unknown));
    }
    options.ExactCase = call.IsSet(QStringLiteral("case"));
    options.WholeWords = call.IsSet(QStringLiteral("words"));
    TQuickSearchIndex index(options);
    // A text without words is refused before the load, so this mistake costs no password prompt.
    if (index.WordsOf(text).isEmpty())
        return call.UsageError(QStringLiteral("TEXT holds no word to look for"));

    TMyBookmark bookmarks;
    const TLoadStatus status = LoadDatabase(call, bookmarks, path);
    if (status != TLoadStatus::Loaded)
        return call.Failure(LoadError(path, status));
    TCliOutput& output = call.Output();
    // Find gives positions in the collection, which must stay unchanged while they are used to
    // fetch the records.
    for (int position : index.Find(bookmarks, text)) {
        AppendRecordLine(output.Buffer(), bookmarks.Items(position));
        output.Pass();
    }
    return output.Finish() ? kCliSuccess : call.Failure(QStringLiteral("cannot write the output"));
}

/*
 * Fetches one page with the proxy from the saved settings and prints the result as a JSON object.
 * The object is written before the outcome is judged, so a failed fetch still leaves one on the
 * result stream.
 */
#include "cli/fetch_command.h"

#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "settings/options.h"
#include "web/page_fetch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject ResultToJson(const TPageFetchResult& result)
{
    // QJsonObject keeps its keys sorted, so the output follows the alphabet and not this order. An
    // empty list becomes [].
    return QJsonObject{
        {"status", result.StatusCode},
        {"statusText", result.StatusText},
        {"size", result.Size},
        {"title", result.Title},
        {"keywords", result.Keywords},
        {"description", result.Description},
        {"icon", result.IconUrl},
        {"hyperlinks", QJsonArray::fromStringList(result.Hyperlinks)},
        {"httpLinks", QJsonArray::fromStringList(result.HTTPLinks)},
        {"emails", QJsonArray::fromStringList(result.EMails)},
        {"images", QJsonArray::fromStringList(result.Images)},
        {"local", QJsonArray::fromStringList(result.Local)},
    };
}

} // namespace

int RunFetchCommand(TCliCall& call)
{
    const QString address = call.Argument(0);
    if (address.trimmed().isEmpty())
        return call.UsageError(QStringLiteral("the address is empty"));
    // The options must be loaded before the proxy is read from them below.
    InitOptions();
    LoadOptions();

    TPageFetch fetch;
    fetch.setProxy(ProxySettingsFromOptions(Options()));
    const TPageFetchResult result = fetch.fetchAndWait(address);

    TCliOutput& output = call.Output();
    output.Write(QJsonDocument(ResultToJson(result)).toJson(QJsonDocument::Indented));
    if (!output.Finish())
        return call.Failure(QStringLiteral("cannot write the output"));
    // A status of -1 makes the command fail. Any other unsuccessful result just gets its message
    // said, and the exit status stays 0.
    if (result.StatusCode == -1)
        return call.Failure(result.ErrorMessage);
    if (!result.Succeeded())
        output.Error(result.ErrorMessage);
    return kCliSuccess;
}

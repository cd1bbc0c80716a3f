#include "cli/fetch_command.h"

#include "settings/options.h"
#include "web/page_fetch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

QJsonObject ResultToJson(const TPageFetchResult& result)
{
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

int RunFetchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.size() != 1 || arguments.first().trimmed().isEmpty()) {
        err << "usage: linkhoard-cli fetch URL\n";
        return 2;
    }
    InitOptions();
    LoadOptions();

    TPageFetch fetch;
    fetch.setProxy(ProxySettingsFromOptions(Options()));
    const TPageFetchResult result = fetch.fetchAndWait(arguments.first());

    out << QJsonDocument(ResultToJson(result)).toJson(QJsonDocument::Indented);
    out.flush();
    if (!result.Succeeded())
        err << result.ErrorMessage << '\n';
    return result.StatusCode == -1 ? 1 : 0;
}

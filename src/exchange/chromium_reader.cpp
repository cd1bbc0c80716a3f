/*
 * Parses a Chromium bookmark file and turns its JSON objects into a tree of imported nodes.
 * ReadChromiumBookmarks checks the outer structure, then hands each known root to NodeOf, which
 * converts folders and links recursively. The first error is thrown and ends the whole import; no
 * partial tree is returned.
 */
#include "exchange/chromium_reader.h"

#include "exchange/import_dates.h"
#include "exchange/import_error.h"
#include "exchange/import_source_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct TRoot {
    const char* Key;
    const char* Name;  // for a file whose root has no name
};

// The roots in the order the browser shows them.
const TRoot kRoots[] = {
    {"bookmark_bar", "Bookmarks bar"},
    {"other", "Other bookmarks"},
    {"synced", "Mobile bookmarks"},
};

// The file keeps dates as decimal strings. A missing key, a JSON number or other text gives 0.
TDateTime DateOf(const QJsonObject& node, QLatin1StringView key)
{
    return DateTimeFromWindowsMicroseconds(node.value(key).toString().toLongLong());
}

// Roots come in at depth 1 and each level of children adds one. The limit bounds the recursion, so
// a deeply nested file ends in an import error instead of exhausting the stack.
TImportedNode NodeOf(const QJsonObject& object, const QString& path, int depth)
{
    if (depth > kMaxImportDepth)
        throw TooDeeplyNested(path);
    TImportedNode node;
    node.Title = object.value(QLatin1StringView("name")).toString();
    node.Created = DateOf(object, QLatin1StringView("date_added"));
    // Whatever isn't marked "folder" is taken as a link, an object without a type included.
    if (object.value(QLatin1StringView("type")).toString() == QLatin1StringView("folder")) {
        node.IsFolder = true;
        node.Modified = DateOf(object, QLatin1StringView("date_modified"));
        for (const QJsonValue child : object.value(QLatin1StringView("children")).toArray()) {
            // Children that aren't objects are skipped without an error.
            if (child.isObject())
                node.Children.push_back(NodeOf(child.toObject(), path, depth + 1));
        }
    } else {
        node.URL = object.value(QLatin1StringView("url")).toString();
        // A bookmark saved without a name is shown by its address, not as a blank row.
        if (node.Title.isEmpty())
            node.Title = node.URL;
        node.Visited = DateOf(object, QLatin1StringView("date_last_used"));
    }
    return node;
}

} // namespace

TImportedNode ReadChromiumBookmarks(const QString& path, const QString& title)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(ReadImportSourceFile(path), &error);
    if (error.error != QJsonParseError::NoError)
        throw TImportError(path + QStringLiteral(": ") + error.errorString());
    const QJsonObject roots = document.object().value(QLatin1StringView("roots")).toObject();
    // This also catches valid JSON of another shape, such as an array, since every failed lookup
    // above yields an empty object.
    if (roots.isEmpty())
        throw TImportError(path + QStringLiteral(": not a Chromium bookmark file (it has no bookmark roots)"));

    TImportedNode top;
    top.IsFolder = true;
    top.Title = title;
    for (const TRoot& known : kRoots) {
        // A root absent from the file becomes an empty object, hence a node without children, and
        // is left out below.
        TImportedNode folder = NodeOf(roots.value(QLatin1StringView(known.Key)).toObject(), path, 1);
        if (!folder.Children.empty()) {
            folder.IsFolder = true;
            if (folder.Title.isEmpty())
                folder.Title = QString::fromLatin1(known.Name);
            top.Children.push_back(std::move(folder));
        }
    }
    return top;
}

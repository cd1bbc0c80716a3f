#pragma once

#include <QString>

#include <stdexcept>
#include <string>

// A page that a browser hands over from outside: by a "linkhoard:add?url=...&title=..."
// link, or by the launcher's --url and --title options. Both ways end in the hand-over file.

// The request is not one the program takes; what() says why.
class EHandOverRefused : public std::runtime_error {
public:
    explicit EHandOverRefused(const std::string& why) : std::runtime_error(why) {}
};

// The bookmark a user puts on a browser's toolbar: it sends the page shown as such a link.
inline constexpr auto kBrowserButton =
    "javascript:location.href='linkhoard:add?url='+encodeURIComponent(location.href)"
    "+'&title='+encodeURIComponent(document.title)";

struct THandOverRequest {
    QString Title;
    QString URL;
};

// Only "linkhoard:add" with the query items "url" (required) and "title", each at most
// once and percent-encoded; nothing else. Throws EHandOverRefused.
THandOverRequest HandOverRequestFromLink(const QString& link);
// The address must pass the filter of every address the program hands on, and the page
// must fit in the hand-over file. Throws EHandOverRefused.
THandOverRequest HandOverRequest(const QString& url, const QString& title);

/*
 * Turns an address and title from outside into a checked request or throws EHandOverRefused with
 * the reason. A link is first taken apart into its two items, which then pass through
 * HandOverRequest, so both ways in obey the same address filter and size limit. Nothing is written
 * here.
 */
#include "system/handover_request.h"

#include "platform/desktop_launcher.h"
#include "platform/link_handler_entry.h"
#include "system/handover_file.h"

#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace {

[[noreturn]] void refuse(const QString& why)
{
    throw EHandOverRefused(why.toStdString());
}

} // namespace

THandOverRequest HandOverRequest(const QString& url, const QString& title)
{
    // Trimmed first, so that the filter, the size check and the result all see the same address.
    const QString address = url.trimmed();
    if (!IsSafeAddress(address))
        refuse(QStringLiteral("the address is not a web or file address"));
    if (HandOverFileText(title, address).size() > kHandOverSizeCap)
        refuse(QStringLiteral("the title and the address are too long"));
    return {title, address};
}

THandOverRequest HandOverRequestFromLink(const QString& link)
{
    const QString expected = QString::fromLatin1(kHandOverScheme) + QStringLiteral(":add?url=...&title=...");
    const QUrl parsed(link, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().compare(QLatin1String(kHandOverScheme), Qt::CaseInsensitive) != 0
        || parsed.hasFragment() || !parsed.authority().isEmpty() || parsed.path() != QLatin1String("add")
        || !parsed.hasQuery())
        refuse(QStringLiteral("not a link of the form ") + expected);

    std::optional<QString> url;
    std::optional<QString> title;
    for (const auto& [key, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded)) {
        std::optional<QString>* slot = key == u"url" ? &url : key == u"title" ? &title : nullptr;
        // An empty "url=" fills its slot too, so a second url is still refused.
        if (!slot || slot->has_value())
            refuse(QStringLiteral("the link may hold url and title, once each"));
        *slot = value;
    }
    if (!url)
        refuse(QStringLiteral("the link names no url"));
    return HandOverRequest(*url, title.value_or(QString()));
}

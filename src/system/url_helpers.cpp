/*
 * Takes hosts and short names out of addresses and resolves links against a base address, parsing
 * with QUrl in tolerant mode. HostFileName and ShortPageName both build on GetUrlHost, whose empty
 * result means that no host was found.
 */
#include "system/url_helpers.h"

#include "system/text_helpers.h"

#include <QUrl>

#include <algorithm>

QString GetUrlHost(const QString& address)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid())
        return {};
    const QString host = url.host();
    if (host.isEmpty())
        return {};
    // QUrl lowers the host's letters; callers compare hosts as the user wrote them.
    const qsizetype at = address.indexOf(host, 0, Qt::CaseInsensitive);
    return at >= 0 ? address.mid(at, host.size()) : host;
}

QString HostFileName(const QString& address)
{
    QString name = GetUrlHost(address);
    static const QString kNotInFileNames = QStringLiteral("'\"/\\?:*<>|");
    // An IPv6 host loses its colons: "::1" becomes "1".
    name.removeIf([](QChar c) { return kNotInFileNames.contains(c); });
    return name;
}

QString ResolveUrl(const QString& address, const QString& base)
{
    const QString upper = UpperSameLength(address);
    // Decided before the base is parsed, so such an address needs no usable base.
    if (upper.contains(QStringLiteral("HTTP://")) || upper.contains(QStringLiteral("HTTPS://")))
        return address;
    const QUrl baseUrl(base, QUrl::TolerantMode);
    if (!baseUrl.isValid() || baseUrl.isRelative())
        return {};
    const QUrl relative(address, QUrl::TolerantMode);
    if (!relative.isValid())
        return {};
    const QString resolved = baseUrl.resolved(relative).toString();
    if (resolved.size() > kMaxResolvedUrlLength)
        return {};
    return resolved;
}

QString ShortPageName(const QString& address, int maxLength)
{
    const QString host = GetUrlHost(address);
    if (!host.isEmpty())
        return host;
    if (address.size() <= maxLength)
        return address;
    // Leaves room for the dots: a maxLength of 20 keeps 17 characters.
    qsizetype length = std::max(0, maxLength - 3);
    // Steps back one unit so that the cut does not split a surrogate pair.
    if (length > 0 && address.at(length - 1).isHighSurrogate())
        --length;
    return address.left(length) + QStringLiteral("...");
}

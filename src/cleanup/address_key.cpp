/*
 * Turns an address into a text that can be compared for equality. The address is cut into scheme,
 * userinfo, host, port, path and query as views into the trimmed input, and the key is put
 * together again from the normalised parts. Whenever a part does not fit a web address, the work
 * ends early in OtherKey. The scheme stays in the key, so http and https never match.
 */
#include "cleanup/address_key.h"

#include <QStringView>
#include <QUrl>

namespace {

// Web keys and other keys begin with different marks, so they never collide.
constexpr QChar kWebMark = u'w';
constexpr QChar kOtherMark = u'o';

QString OtherKey(const QString& address)
{
    return kOtherMark + address.trimmed();
}

bool IsAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Changes A to Z alone and leaves other characters as they are, independent of any locale.
QString AsciiLower(QStringView text)
{
    QString lower(text.size(), Qt::Uninitialized);
    QChar* out = lower.data();
    for (const QChar c : text)
        *out++ = (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
    return lower;
}

// The host in lower case; an international one in its ASCII (punycode) form.
QString HostKey(QStringView host)
{
    if (IsAscii(host))
        return AsciiLower(host);
    // toAce gives an empty result for a host it cannot convert; the lower-case text then stands
    // in, so such hosts still differ from each other.
    const QString ace = QString::fromLatin1(QUrl::toAce(host.toString()));
    return ace.isEmpty() ? host.toString().toLower() : ace;
}

bool IsTrackingParameter(QStringView name)
{
    return name.startsWith(u"utm_", Qt::CaseInsensitive) || name.compare(u"fbclid", Qt::CaseInsensitive) == 0
           || name.compare(u"gclid", Qt::CaseInsensitive) == 0 || name.compare(u"mc_cid", Qt::CaseInsensitive) == 0
           || name.compare(u"mc_eid", Qt::CaseInsensitive) == 0;
}

void AppendQuery(QString& key, QStringView query)
{
    // Tracks whether a piece has been written, not the position: "utm_source=x&b=2&&c" becomes
    // "?b=2&c", and a query with nothing left adds no "?" at all.
    bool first = true;
    qsizetype start = 0;
    while (start <= query.size()) {
        qsizetype end = query.indexOf(u'&', start);
        if (end < 0)
            end = query.size();
        const QStringView piece = query.mid(start, end - start);
        const qsizetype equals = piece.indexOf(u'=');
        if (!piece.isEmpty() && !IsTrackingParameter(equals < 0 ? piece : piece.left(equals))) {
            key += first ? u'?' : u'&';
            key += piece;
            first = false;
        }
        start = end + 1;
    }
}

bool AllDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

QString SimilarAddressKey(const QString& address)
{
    const QStringView text = QStringView(address).trimmed();
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0)
        return OtherKey(address);
    const QString scheme = AsciiLower(text.left(colon));
    const bool https = scheme == u"https";
    if ((!https && scheme != u"http") || !text.mid(colon + 1).startsWith(u"//"))
        return OtherKey(address);

    // Skips the colon and the two slashes checked above.
    const qsizetype authorityStart = colon + 3;
    qsizetype authorityEnd = authorityStart;
    while (authorityEnd < text.size() && text[authorityEnd] != u'/' && text[authorityEnd] != u'?'
           && text[authorityEnd] != u'#')
        ++authorityEnd;
    const QStringView authority = text.mid(authorityStart, authorityEnd - authorityStart);
    const qsizetype at = authority.lastIndexOf(u'@');
    const QStringView userInfo = at >= 0 ? authority.left(at + 1) : QStringView();
    // Without an "@", at is -1 and this takes the whole authority.
    QStringView hostPort = authority.mid(at + 1);
    // The port's colon is the last one outside an IPv6 host's brackets.
    QStringView port;
    // "[::1]:8080" splits at the colon after the bracket, while "[::1]" has its last colon inside
    // and so no port.
    const qsizetype portColon = hostPort.lastIndexOf(u':');
    if (portColon >= 0 && portColon > hostPort.lastIndexOf(u']')) {
        port = hostPort.mid(portColon + 1);
        hostPort = hostPort.left(portColon);
    }
    // An empty port passes, so a bare colon after the host counts as no port.
    if (hostPort.isEmpty() || !AllDigits(port))
        return OtherKey(address);
    QString host = HostKey(hostPort);
    if (host.startsWith(u"www.") && host.size() > 4)
        host.remove(0, 4);

    const qsizetype fragment = text.indexOf(u'#', authorityEnd);
    const QStringView rest = text.mid(authorityEnd, (fragment < 0 ? text.size() : fragment) - authorityEnd);
    const qsizetype question = rest.indexOf(u'?');
    QStringView path = question < 0 ? rest : rest.left(question);
    if (path.endsWith(u'/'))
        path.chop(1);

    QString key;
    key.reserve(text.size() + 2);
    key += kWebMark;
    key += scheme;
    key += u"://";
    key += userInfo;
    key += host;
    if (!port.isEmpty()) {
        bool ok = false;
        // Comparing numbers drops leading zeros, so 0443 is the https default too. Digits too
        // large for a uint stay as text.
        const uint number = port.toUInt(&ok);
        if (!ok) {
            key += u':';
            key += port;
        } else if (number != (https ? 443u : 80u)) {
            key += u':';
            key += QString::number(number);
        }
    }
    key += path;
    if (question >= 0)
        AppendQuery(key, rest.mid(question + 1));
    return key;
}

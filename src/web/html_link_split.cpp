#include "web/html_link_split.h"

TSplitURL SplitURL(const QString& upperUrl)
{
    TSplitURL split;
    QString rest;
    const qsizetype scheme = upperUrl.indexOf(QLatin1String("://"));
    if (scheme >= 0) {
        split.Protocol = upperUrl.left(scheme);
        rest = upperUrl.mid(scheme + 3);
    } else if (upperUrl.contains(QLatin1String("MAILTO:"))) {
        split.Protocol = QStringLiteral("MAILTO:");
        rest = upperUrl.mid(7);
    } else {
        split.Protocol = QStringLiteral("http");
        rest = upperUrl;
    }
    const qsizetype lastSlash = rest.lastIndexOf(u'/');
    if (lastSlash >= 0) {
        split.Path = rest.left(lastSlash + 1);
        rest = rest.mid(lastSlash + 1);
    }
    if (!rest.contains(u'.')) {
        split.Path += rest;
        if (!split.Path.endsWith(u'/'))
            split.Path += u'/';
    } else if (const qsizetype query = rest.indexOf(u'?'); query >= 0) {
        split.File = rest.left(query);
        split.Params = rest.mid(query + 1);
    } else {
        split.File = rest;
    }
    return split;
}

QString LinkFileExtension(const QString& file)
{
    const qsizetype dot = file.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    for (qsizetype i = dot + 1; i < file.size(); ++i) {
        if (file.at(i) == u'\\' || file.at(i) == u':')
            return QString();
    }
    return file.mid(dot);
}

#include "system/url_finders.h"

#include "platform/code_page.h"
#include "system/text_helpers.h"

#include <QFile>

#include <exception>

namespace {

bool IsTextDelimiter(QChar c)
{
    static const QString kDelimiters = QStringLiteral("\r\n\t'\"<>[]{}()");
    return kDelimiters.contains(c);
}

bool EndsFileCandidate(QChar c)
{
    static const QString kEnds = QStringLiteral("\n\r \"'()<>{}");
    return kEnds.contains(c);
}

bool ListHasPrefix(const QStringList& list, const QString& candidate)
{
    const QString upper = UpperSameLength(candidate);
    for (const QString& entry : list) {
        if (UpperSameLength(entry.left(candidate.size())) == upper)
            return true;
    }
    return false;
}

void FindUrlsInLine(QString line, QStringList& list)
{
    line.replace(QStringLiteral(" www"), QStringLiteral(" http://www"));
    const QString http = QStringLiteral("http");
    qsizetype at = line.indexOf(http, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        // The rest after this "http"; the next search runs in it, so an address inside
        // another one's query is found as well.
        const QString rest = line.mid(at + http.size());
        qsizetype end = 0;
        while (end < rest.size() && !EndsFileCandidate(rest.at(end)))
            ++end;
        const QString candidate = http + rest.left(end);
        if (candidate.size() > 7 && candidate.contains(QStringLiteral("://"))
            && !ListHasPrefix(list, candidate)) {
            list.append(candidate);
        }
        line = rest;
        at = line.indexOf(http, 0, Qt::CaseInsensitive);
    }
}


} // namespace

void AddUniqueText(const QString& text, QStringList& list)
{
    try {
        if (TrimBlanks(text).isEmpty())
            return;
        const QString upper = UpperSameLength(text);
        for (const QString& entry : list) {
            if (UpperSameLength(entry) == upper)
                return;
        }
        list.append(text);
    } catch (const std::exception&) {
        // A failure adds nothing.
    }
}

void FindUrlsInText(const QString& text, QStringList& list)
{
    const QString http = QStringLiteral("HTTP");
    if (!UpperSameLength(text).contains(http))
        return;
    list.clear();
    QString rest = text;
    for (QChar& c : rest) {
        if (IsTextDelimiter(c))
            c = u' ';
    }
    rest.append(u' ');
    const QString upper = UpperSameLength(rest);
    qsizetype at = upper.indexOf(http);
    while (at >= 0) {
        const qsizetype blank = rest.indexOf(u' ', at);
        const QString candidate = rest.mid(at, blank - at);
        if (!candidate.isEmpty() && candidate.contains(QStringLiteral("://")) && candidate.contains(u'.'))
            AddUniqueText(candidate, list);
        at = upper.indexOf(http, blank);
    }
}

void FindUrlsInFile(const QString& path, QStringList& list)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFileReadError(QStringLiteral("Cannot open file \"%1\". %2")
                                 .arg(path, file.errorString())
                                 .toStdString());
    }
    const QByteArray bytes = file.read(kMaxUrlFileBytes);
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError) {
        throw EFileReadError(QStringLiteral("Cannot read file \"%1\". %2")
                                 .arg(path, file.errorString())
                                 .toStdString());
    }
    for (const QString& line : SplitTextLines(FromSystemCodePage(bytes)))
        FindUrlsInLine(line, list);
}

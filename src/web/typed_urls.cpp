/*
 * Keeps the typed addresses as a list in the current user's hive. Remembering one is a read, a
 * pure list update and a write: the stored values are sorted by number, the new address goes to
 * the front, and the numbered set is replaced when the list has changed. A std::exception from the
 * registry stops here, as an empty list on reading and as false on writing.
 */
#include "web/typed_urls.h"

#include "platform/registry.h"
#include "system/registry_helpers.h"

#include <QMap>
#include <QRegularExpression>

#include <exception>

namespace {

// The number of a value named "url<N>", or 0 for any other name.
int typedNumber(const QString& name)
{
    // The leading 1-9 rules out url0 and url01, which leaves 0 free to mean "no match"; five
    // digits at most fit an int.
    static const QRegularExpression pattern(QStringLiteral("^url([1-9][0-9]{0,4})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

QStringList WithTypedURL(const QStringList& newestFirst, const QString& address)
{
    const QString typed = address.trimmed();
    if (typed.isEmpty())
        return newestFirst;
    QStringList result{typed};
    for (const QString& earlier : newestFirst) {
        if (result.size() >= kMaxTypedURLs)
            break;
        // Typing b onto a, b, c gives b, a, c.
        if (earlier != typed && !earlier.isEmpty())
            result.append(earlier);
    }
    return result;
}

QStringList ReadTypedURLs()
{
    // Keyed by number, so url10 follows url9; gaps in the numbering vanish in values().
    QMap<int, QString> byNumber;
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        if (!registry.OpenKeyReadOnly(QString::fromLatin1(kTypedUrlsKey)))
            return {};
        for (const QString& name : registry.GetValueNames()) {
            const int number = typedNumber(name);
            if (number > 0 && registry.GetDataType(name) == TRegDataType::rdString)
                byNumber.insert(number, registry.ReadString(name));
        }
    } catch (const std::exception&) {
        return {};
    }
    return byNumber.values();
}

bool RememberTypedURL(const QString& address)
{
    const QStringList before = ReadTypedURLs();
    const QStringList after = WithTypedURL(before, address);
    if (after == before)
        return true;
    QList<QPair<QString, QString>> values;
    for (int i = 0; i < after.size(); ++i)
        values.append({QStringLiteral("url") + QString::number(i + 1), after.at(i)});
    try {
        // Written afresh in one save, so that the values stand in number order.
        ReplaceRegStrings(HKEY_CURRENT_USER, QString::fromLatin1(kTypedUrlsKey),
                          [](const QString& name) { return typedNumber(name) > 0; }, values);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

/*
 * Shapes the titles and texts of notices before they are shown. Cutting works on QString units,
 * after the prefix is added, so a long title loses its end and not the program name.
 */
#include "mainwindow/notice_text.h"

#include "product_version.h"
#include "settings/my_strings.h"

namespace {
const QString ProductTitle = QString::fromLatin1(kProductTitle);
}

QString NoticeTitle(const QString& title)
{
    QString result = title.startsWith(ProductTitle) ? title : ProductTitle + QStringLiteral(" - ") + title;
    return result.left(NoticeTitleLimit);
}

QString NoticeText(const QString& text)
{
    // 250 characters plus the four of the ending make 254, which stays within the limit.
    if (text.size() > NoticeTextLimit)
        return text.left(250) + QStringLiteral(" ...");
    return text;
}

QString RefusedAddressText(const QString& address)
{
    return FormatText(StringsText("%s is not opened: only web and file addresses are handed on"),
                      QLatin1Char('\'') + address.trimmed() + QLatin1Char('\''));
}

QString LaunchFailedText(const QString& address, const QString& failure)
{
    // The list fills the two %s in order: the quoted address, then the reason.
    return FormatText(StringsText("%s was not opened. %s"),
                      QStringList{QLatin1Char('\'') + address.trimmed() + QLatin1Char('\''), failure});
}

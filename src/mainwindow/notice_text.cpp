#include "mainwindow/notice_text.h"

#include "product_version.h"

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
    if (text.size() > NoticeTextLimit)
        return text.left(250) + QStringLiteral(" ...");
    return text;
}

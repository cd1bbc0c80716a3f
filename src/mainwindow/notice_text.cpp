#include "mainwindow/notice_text.h"

namespace {
const QString ProductTitle = QStringLiteral("TW Linkhoard");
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

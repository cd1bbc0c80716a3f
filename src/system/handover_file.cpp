#include "system/handover_file.h"

#include "platform/code_page.h"
#include "product_version.h"

#include <QDir>
#include <QFile>
#include <QStringList>

QString HandOverFilePath(const QString& appDataFolder)
{
    QString folder = QDir::fromNativeSeparators(appDataFolder);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QString::fromLatin1(kProductTitle) + QStringLiteral("/config/linkhoard.tmp");
}

THandOverPage ParseHandOverText(const QByteArray& bytes)
{
    QString text = FromSystemCodePage(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A line end closes the last line rather than opening an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    THandOverPage page;
    if (lines.size() >= 2) {
        page.Title = lines.at(0);
        page.URL = lines.at(1);
    } else if (lines.size() == 1) {
        page.URL = lines.at(0);
    }
    return page;
}

std::optional<THandOverPage> TakeHandOverFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(kHandOverSizeCap);
    file.close();
    QFile::remove(path);
    return ParseHandOverText(bytes);
}

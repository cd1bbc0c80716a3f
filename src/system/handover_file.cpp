/*
 * Hands a page's title and address over in a small two-line file. WriteHandOverFile stores what
 * HandOverFileText builds, and TakeHandOverFile reads the file, removes it and parses the bytes.
 * Both directions use the system code page and drop control characters, so each text stays on its
 * own line.
 */
#include "system/handover_file.h"

#include "platform/code_page.h"
#include "platform/owner_only_file.h"
#include "product_version.h"
#include "system/text_helpers.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

// A line break inside a title would move the address to the wrong line; other control
// characters have no place in either line.
QString WithoutControlCharacters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Tabs and line breaks are dropped, not replaced by a space: "a", tab, "b" becomes "ab".
        if (c.category() != QChar::Other_Control)
            out += c;
    }
    return out;
}

} // namespace

QString HandOverConfigFolder(const QString& appDataFolder)
{
    // Once the separators are converted, only "/" has to be tested at the end. An empty folder
    // gets no slash, which keeps the result relative instead of starting at the root.
    QString folder = QDir::fromNativeSeparators(appDataFolder);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QString::fromLatin1(kProductTitle) + QStringLiteral("/config/");
}

QString HandOverFilePath(const QString& appDataFolder)
{
    return HandOverConfigFolder(appDataFolder) + QStringLiteral("linkhoard.tmp");
}

THandOverPage ParseHandOverText(const QByteArray& bytes)
{
    const QStringList lines = SplitTextLines(FromSystemCodePage(bytes));
    THandOverPage page;
    // Lines after the second are ignored, and a single line is taken as an address without a
    // title.
    if (lines.size() >= 2) {
        page.Title = WithoutControlCharacters(lines.at(0));
        page.URL = WithoutControlCharacters(lines.at(1));
    } else if (lines.size() == 1) {
        page.URL = WithoutControlCharacters(lines.at(0));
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
    // Reads at most the cap; anything beyond it is lost when the file is removed.
    const QByteArray bytes = file.read(kHandOverSizeCap);
    file.close();
    // Removed before parsing, so the same page is not taken again by the next call. An empty file
    // still yields a page rather than nullopt.
    QFile::remove(path);
    return ParseHandOverText(bytes);
}

QByteArray HandOverFileText(const QString& title, const QString& url)
{
    // The texts are stripped before the line ends are added, so these two breaks are the only
    // ones.
    return ToSystemCodePage(WithoutControlCharacters(title)) + "\r\n"
        + ToSystemCodePage(WithoutControlCharacters(url)) + "\r\n";
}

void WriteHandOverFile(const QString& path, const QString& title, const QString& url)
{
    SaveOwnerOnlyFile(path, HandOverFileText(title, url));
}

/*
 * Collects bookmarkable addresses from dropped files, folders, browser links and plain text.
 * LinksInDrop chooses the source: a URL list comes first, then Firefox's own link format, then
 * text. Local paths go through ExpandDroppedPaths and LinksInDroppedFile, which picks a reader by
 * DroppedFileKind; other addresses go through AppendOfferable. Both routes filter with
 * IsOfferableAddress. A file that cannot be read throws out of the whole drop, discarding the
 * links already gathered.
 */
#include "web/dropped_links.h"

#include "platform/code_page.h"
#include "system/text_helpers.h"
#include "system/url_finders.h"
#include "web/collected_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

namespace {

const QString kMozUrlType = QStringLiteral("text/x-moz-url");

QByteArray ReadCapped(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFileReadError(QStringLiteral("Cannot open file \"%1\". %2")
                                 .arg(path, file.errorString())
                                 .toStdString());
    }
    QByteArray bytes = file.read(kMaxDroppedFileBytes);
    // An empty result is normal for an empty file, so error() separates that from a failed read.
    // Bytes obtained before an error are still returned.
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError) {
        throw EFileReadError(QStringLiteral("Cannot read file \"%1\". %2")
                                 .arg(path, file.errorString())
                                 .toStdString());
    }
    return bytes;
}

void ExpandFolder(const QString& folder, QStringList& files)
{
    // DirsLast puts a folder's own files before those of its subfolders: b.txt comes ahead of
    // a/c.txt. Hidden entries stay out because QDir::Hidden is not asked for.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::DirsLast);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // A link to a folder could lead back up the tree.
            if (!entry.isSymLink())
                ExpandFolder(entry.filePath(), files);
        } else {
            files.append(entry.filePath());
        }
    }
}

void AppendOfferable(QList<TDroppedLink>& links, const QString& url, const QString& source)
{
    if (IsOfferableAddress(url))
        links.append({DropControlCharacters(url.trimmed()), DropControlCharacters(source)});
}

// Firefox writes its link data as UTF-16: the address and the title on alternate lines.
QString DecodeMozUrl(const QByteArray& bytes)
{
    // ASCII characters in UTF-16 each contain a zero byte, which UTF-8 text normally lacks; an odd
    // length cannot be whole UTF-16 units.
    const bool utf16 = bytes.size() >= 2 && bytes.size() % 2 == 0 && bytes.contains('\0');
    if (!utf16)
        return QString::fromUtf8(bytes);
    // A leading byte-order mark sets the byte order and is removed; without one the machine's own
    // order applies.
    auto decode = QStringDecoder(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
    return QString(decode(bytes));
}

QList<TDroppedLink> MozUrlLinks(const QByteArray& bytes)
{
    QList<TDroppedLink> links;
    // trimmed() does not remove NULs, so a terminator would otherwise stay in the last line.
    const QStringList lines = DecodeMozUrl(bytes).remove(QChar(u'\0')).split(QLatin1Char('\n'));
    // Steps over pairs of address and title; an unpaired last line is an address with an empty
    // title.
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        const QString title = i + 1 < lines.size() ? lines[i + 1].trimmed() : QString();
        AppendOfferable(links, lines[i].trimmed(), title);
    }
    return links;
}

} // namespace

TDroppedFileKind DroppedFileKind(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return TDroppedFileKind::Ignored;
    // Counts from the last dot: "a.url.txt" gives ".txt" and is Text, while "page.html" gives
    // ".html", which begins with ".htm".
    const QString extension = name.mid(dot);
    const auto begins = [&extension](const char* start) {
        return extension.startsWith(QLatin1String(start), Qt::CaseInsensitive);
    };
    if (begins(".url"))
        return TDroppedFileKind::Shortcut;
    for (const char* start : {".txt", ".htm", ".shtm", ".php", ".cgi", ".xml"}) {
        if (begins(start))
            return TDroppedFileKind::Text;
    }
    return TDroppedFileKind::Ignored;
}

QString ShortcutUrl(const QByteArray& fileText)
{
    bool inShortcut = false;
    for (const QString& line : SplitTextLines(FromSystemCodePage(fileText))) {
        const QString trimmed = line.trimmed();
        if (!inShortcut) {
            inShortcut = trimmed.compare(QStringLiteral("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
        } else if (trimmed.startsWith(QStringLiteral("URL="), Qt::CaseInsensitive)) {
            // Skips the 4 characters of "URL="; a later "=" in the address stays.
            return trimmed.mid(4).trimmed();
        }
    }
    return {};
}

QStringList LinksInDroppedFile(const QString& path)
{
    // Only regular files are read: opening a FIFO or a device would wait for a writer.
    // A missing file still reaches the read, which reports it.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return {};
    QStringList found;
    switch (DroppedFileKind(path)) {
    case TDroppedFileKind::Ignored:
        return {};
    case TDroppedFileKind::Shortcut:
        // A shortcut without an address adds an empty string, which IsOfferableAddress rejects
        // below.
        found.append(ShortcutUrl(ReadCapped(path)));
        break;
    case TDroppedFileKind::Text:
        FindUrlsInFile(path, found, kMaxDroppedFileBytes);
        break;
    }
    QStringList offerable;
    for (const QString& url : found) {
        if (IsOfferableAddress(url))
            offerable.append(url.trimmed());
    }
    return offerable;
}

QStringList ExpandDroppedPaths(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // A dropped link to a folder is walked, since isDir() follows links; ExpandFolder passes
        // over the folder links it meets deeper down. A missing path stays in the list as a file.
        if (info.isDir())
            ExpandFolder(path, files);
        else
            files.append(path);
    }
    return files;
}

bool DragMayCarryLinks(const QMimeData& data)
{
    return data.hasUrls() || data.hasFormat(kMozUrlType) || data.hasText();
}

QList<TDroppedLink> LinksInDrop(const QMimeData& data)
{
    QList<TDroppedLink> links;
    if (data.hasUrls()) {
        for (const QUrl& url : data.urls()) {
            if (url.isLocalFile()) {
                for (const QString& file : ExpandDroppedPaths({url.toLocalFile()})) {
                    for (const QString& found : LinksInDroppedFile(file))
                        links.append({DropControlCharacters(found), DropControlCharacters(file)});
                }
            } else {
                AppendOfferable(links, url.toString(), QString());
            }
        }
        // The uri-list has no titles; a browser's own link data does.
        if (data.hasFormat(kMozUrlType)) {
            const QList<TDroppedLink> titled = MozUrlLinks(data.data(kMozUrlType));
            for (TDroppedLink& link : links) {
                for (const TDroppedLink& withTitle : titled) {
                    // Links from local files already carry their path, so titles go to browser
                    // links alone; the first matching title that is not empty wins.
                    if (link.Source.isEmpty() && withTitle.Url == link.Url)
                        link.Source = withTitle.Source;
                }
            }
        }
        // Returns even when the list is empty: once a URL list is present, the other formats are
        // not searched for addresses.
        return links;
    }
    if (data.hasFormat(kMozUrlType))
        return MozUrlLinks(data.data(kMozUrlType));
    if (data.hasText()) {
        QStringList found;
        FindUrlsInText(data.text(), found);
        for (const QString& url : found)
            AppendOfferable(links, url, QString());
    }
    return links;
}

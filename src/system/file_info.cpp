/*
 * Collects what is shown about a local file, formats byte counts and lists the files of a folder.
 * GetFileInfo builds its size text with FormatFileSize, so a file that is not looked up shows "0
 * bytes"; a blank path returns earlier, with no size text.
 */
#include "system/file_info.h"

#include "system/text_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

#include <cmath>

TFileInfo GetFileInfo(const QString& path)
{
    TFileInfo info;
    if (TrimBlanks(path).isEmpty())
        return info;
    const QFileInfo file(path);
    if (file.exists()) {
        info.DisplayName = file.fileName();
        info.TypeName = QMimeDatabase().mimeTypeForFile(file).comment();
    }

    // Stricter than the test above: a folder or hidden file keeps its name and type but gets size
    // 0 and the current time.
    const bool found = file.exists() && !file.isDir() && !file.isHidden();
    info.Modified = found ? DateTimeFromQt(file.lastModified()) : Now();
    // Archive, system and volume bits do not exist here; hidden files and folders are not
    // looked up, so their flags stay off as well.
    info.ReadOnly = found && !file.isWritable();
    info.Size = found ? file.size() : 0;
    info.SizeText = FormatFileSize(info.Size);
    return info;
}

QString FormatFileSize(qint64 bytes)
{
    constexpr qint64 kKb = 1024;
    constexpr qint64 kMb = kKb * 1024;
    constexpr qint64 kGb = kMb * 1024;
    if (bytes < kKb)
        return QString::number(bytes) + QStringLiteral(" bytes");

    double value = 0;
    QString unit;
    if (bytes < kMb) {
        value = double(bytes) / kKb;
        unit = QStringLiteral(" Kb");
    } else if (bytes < kGb) {
        value = double(bytes) / kMb;
        unit = QStringLiteral(" Mb");
    } else {
        value = double(bytes) / kGb;
        unit = QStringLiteral(" Gb");
    }
    // Two decimals at most, trailing zeros dropped, no group separators.
    QString number = QString::number(std::round(value * 100) / 100, 'f', 2);
    // The two fixed decimals guarantee a point that stops this loop, so "10.00" becomes "10." and
    // then "10", never "1".
    while (number.endsWith(u'0'))
        number.chop(1);
    if (number.endsWith(u'.'))
        number.chop(1);
    // Comes last because the trimming above looks for a plain point; 1536 bytes goes from "1.50"
    // to "1.5", and to "1,5 Kb" in a locale with a decimal comma.
    number.replace(u'.', QLocale().decimalPoint());
    return number + unit;
}

QStringList ListFileNames(const QString& folder, const QString& pattern)
{
    const QDir dir(folder);
    // Hidden brings in dot files, and on Unix System adds special entries such as sockets and
    // broken links, which Files alone would leave out.
    return dir.entryList(QStringList{pattern},
                         QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Unsorted);
}

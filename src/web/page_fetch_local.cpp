/*
 * Decides whether an address is a file on the disk and builds a finished fetch result from the
 * file's details, leaving PageText and the link lists empty.
 */
#include "web/page_fetch_local.h"

#include "system/file_info.h"
#include "system/status_text.h"
#include "system/text_helpers.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <stdexcept>

bool IsLocalFileAddress(const QString& address)
{
    // The protocol names count anywhere in the text, so a file in a folder named "http" is not
    // taken as local.
    const QString upper = address.toUpper();
    for (const char* protocol : {"HTTP", "HTTPS", "FTP"}) {
        if (upper.contains(QLatin1String(protocol)))
            return false;
    }
    return !address.isEmpty() && QFileInfo(address).isFile();
}

TPageFetchResult LocalFileResult(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        throw std::runtime_error("not a file: " + path.toStdString());
    const TFileInfo info = GetFileInfo(path);

    TPageFetchResult result;
    result.LocalFile = true;
    result.Title = DropControlCharacters(file.fileName());
    result.FileInfoLines = {info.DisplayName, info.TypeName, info.SizeText};
    // Size is an int, so a 3 GB file is reported as 2147483647.
    result.Size = static_cast<int>(std::min<qint64>(file.size(), std::numeric_limits<int>::max()));
    result.StatusCode = 200;
    result.StatusText = StatusText(200);
    return result;
}

/*
 * Turns what a check found into a TLinkCheckResult. LinkCheckLocalFile chooses the way: a
 * non-empty path is read as a file by LinkCheckResultOfFile, while for an empty one the worker
 * requests the address and passes the answer to LinkCheckResultOfResponse.
 */
#include "web/link_check_outcome.h"

#include "system/page_scanners.h"
#include "system/status_text.h"
#include "system/text_helpers.h"
#include "web/page_decoding.h"
#include "web/page_fetch_local.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace {

// Sizes above 2147483647 stay at that value; a plain cast would turn 2147483648 into a negative
// size.
qint32 ClampedSize(qint64 size)
{
    return static_cast<qint32>(std::min<qint64>(size, std::numeric_limits<qint32>::max()));
}

// The status a failure without an answer leaves on the bookmark.
qint32 FailureStatus(TNetFailure failure, qint32 statusCode)
{
    switch (failure) {
    case TNetFailure::TimedOut: return StatusTimedOut;
    case TNetFailure::Refused: return StatusRefused;
    case TNetFailure::Reset: return StatusReset;
    case TNetFailure::NameNotResolved: return StatusNameNotResolved;
    case TNetFailure::Certificate: return StatusCertificate;
    case TNetFailure::None: break;
    }
    return statusCode;
}

} // namespace

QString LinkCheckLocalFile(const QString& address)
{
    const QString text = address.trimmed();
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QString path = QUrl(text).toLocalFile();
        // A file: address of a folder or a missing file also gives an empty path, so the worker
        // goes on to request it.
        return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
    }
    return IsLocalFileAddress(text) ? text : QString();
}

TLinkCheckResult LinkCheckResultOfFile(const QString& path)
{
    const QFileInfo file(path);
    TLinkCheckResult result;
    result.StatusCode = 200;
    result.PageSize = ClampedSize(file.size());
    result.Title = DropControlCharacters(file.fileName());
    return result;
}

TLinkCheckResult LinkCheckResultOfResponse(const TPageResponse& response)
{
    TLinkCheckResult result;
    // A page that answered keeps its code, even when its body broke off later.
    result.StatusCode = response.StatusCode >= 0 ? response.StatusCode : FailureStatus(response.Failure, response.StatusCode);
    result.Error = response.ErrorMessage;
    // After a failure PageSize stays 0 and the title, keywords and description stay empty, even if
    // part of the body came.
    if (!response.Succeeded())
        return result;
    const QString page = DecodePage(response.Body, response.ContentType).Text;
    // Counts the UTF-16 units of the decoded text, not the length of the body as received.
    result.PageSize = ClampedSize(page.size());
    TPageFields fields = ExtractPageFields(page);
    result.Title = std::move(fields.Title);
    result.Keywords = std::move(fields.Keywords);
    result.Description = std::move(fields.Description);
    return result;
}

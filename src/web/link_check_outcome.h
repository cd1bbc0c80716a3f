#pragma once

#include "web/link_check_types.h"
#include "web/page_request.h"

#include <QString>

#include <optional>

// The path a check reads from the disk: a plain path of an existing file (the rule of "Get
// From Web") or a file: address of one; empty for anything else.
QString LinkCheckLocalFile(const QString& address);

// A local file: status 200, its size, its name as the title.
TLinkCheckResult LinkCheckResultOfFile(const QString& path);

// A page's answer: its status and error; for a page that came, its size in characters and
// its title, keywords and description. Runs on a worker: it decodes and scans the page.
TLinkCheckResult LinkCheckResultOfResponse(const TPageResponse& response);

#pragma once

#include "web/page_request.h"
#include "web/page_request_proxy.h"

#include <QString>
#include <QtGlobal>

// One bookmark to check.
struct TLinkCheckJob {
    qint32 BookmarkID = 0;
    QString Address;
};

// How much a run may do at once, and how long one request may take.
struct TLinkCheckLimits {
    int Requests = 64;          // requests at once, over all hosts
    int PerHost = 6;            // requests at once to one host
    int DeadlineSeconds = 120;  // one request in all, moving or not
    int StallTimeoutMs = TPageRequest::DefaultTimeoutMs;  // one request without progress
    qint64 MaxBytes = TPageRequest::DefaultMaxBytes;      // of one page, after decompression
};

// What one check found.
struct TLinkCheckResult {
    qint32 BookmarkID = 0;
    qint32 StatusCode = -1;   // the HTTP code; 200 for a local file; -1 when no status line arrived
    qint32 PageSize = 0;      // characters of the page text, or the file size
    QString Title, Keywords, Description;
    QString Message;          // the progress text for the status bar ([state] "Completed" ... / "Error" + ". " + reason)
    QString Error;            // empty when none
    QString Address;          // the job's address
};

// The settings a check takes along when it is enqueued; later changes do not reach it.
struct TLinkCheckSetup {
    TProxySettings Proxy;
    int StallTimeoutMs = TPageRequest::DefaultTimeoutMs;
    int DeadlineMs = 120000;
    qint64 MaxBytes = TPageRequest::DefaultMaxBytes;
};

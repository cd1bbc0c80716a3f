// The open tabs of a running browser: Chromium's SNSS session files and Firefox's
// mozLz4-compressed session store (the block and the JSON inside it).
#include "fuzz_support.h"

#include "exchange/chromium_session.h"
#include "exchange/firefox_session.h"
#include "exchange/import_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    try {
        ChromiumSessionTabs(bytes);
    } catch (const TImportError&) {
    }
    try {
        FirefoxSessionTabs(bytes);
    } catch (const TImportError&) {
    }
    try {
        FirefoxSessionTabs(DecompressMozLz4(bytes));
    } catch (const TImportError&) {
    }
    return 0;
}

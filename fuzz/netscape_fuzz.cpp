// Netscape bookmark files (the HTML every browser exports), in any encoding a page may have.
#include "fuzz_support.h"

#include "exchange/import_error.h"
#include "exchange/netscape_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        CheckTreeSurvivesTheDatabase(ReadNetscapeBookmarks(FuzzBytes(data, size), QStringLiteral("fuzz.htm")));
    } catch (const TImportError&) {
    }
    return 0;
}

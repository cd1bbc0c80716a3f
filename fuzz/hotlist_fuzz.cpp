// Hotlist files (#FOLDER, #URL and their attribute lines), in UTF-8, UTF-16 or the code page.
#include "fuzz_support.h"

#include "exchange/hotlist_reader.h"
#include "exchange/import_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        CheckTreeSurvivesTheDatabase(ParseHotlist(FuzzBytes(data, size)));
    } catch (const TImportError&) {
    }
    return 0;
}

// The JSON "Bookmarks" file of a Chromium profile.
#include "fuzz_support.h"

#include "exchange/chromium_reader.h"
#include "exchange/import_error.h"

// Writes the input to a scratch file, reads it back as bookmarks and checks the resulting tree; a
// TImportError counts as an ordinary refusal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzFile(QStringLiteral("Bookmarks"), FuzzBytes(data, size));
    try {
        CheckTreeSurvivesTheDatabase(ReadChromiumBookmarks(path, QStringLiteral("Chromium")));
    } catch (const TImportError&) {
    }
    return 0;
}

// A Firefox profile's places.sqlite, read through Qt's SQLite driver.
#include "fuzz_support.h"

#include "exchange/firefox_reader.h"
#include "exchange/import_error.h"

// The application object is set up before the first input because the SQL driver expects one. Each
// input then overwrites a scratch file, and the tree read from it is checked unless a TImportError
// refuses it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzFile(QStringLiteral("places.sqlite"), FuzzBytes(data, size));
    try {
        CheckTreeSurvivesTheDatabase(ReadFirefoxPlaces(path, QStringLiteral("Firefox")));
    } catch (const TImportError&) {
    }
    return 0;
}

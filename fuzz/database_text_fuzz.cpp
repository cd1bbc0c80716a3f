// The plain text of a database file, as it comes out of the decryption.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckDatabaseTextIsStable(FuzzBytes(data, size));
    return 0;
}

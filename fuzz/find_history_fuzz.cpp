// find.ini, the texts searched for before: what it holds must come back from a save as it was.
#include "fuzz_support.h"

#include "settings/find_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList texts = ParseFindHistory(FuzzBytes(data, size));
    const QString path = FuzzFile(QStringLiteral("find.ini"), QByteArray());
    SaveFindHistory(path, texts);
    if (LoadFindHistory(path) != texts)
        FuzzFailure("find history texts change on save and load");
    return 0;
}

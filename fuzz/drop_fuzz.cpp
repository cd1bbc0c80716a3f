// What a drop on the main window carries: a browser's link lists, plain text, a shortcut
// file, a dropped text file. The first byte picks which; the rest is the content.
#include "fuzz_support.h"

#include "web/dropped_links.h"

#include <QMimeData>
#include <QUrl>

namespace {

void DropOf(const QString& format, const QByteArray& content)
{
    QMimeData drop;
    drop.setData(format, content);
    // Local files would walk whatever folder the input names: the file kinds are fed below.
    for (const QUrl& url : drop.urls()) {
        if (url.isLocalFile())
            return;
    }
    LinksInDrop(drop);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray content = FuzzBytes(data + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        DropOf(QStringLiteral("text/uri-list"), content);
        break;
    case 1:
        DropOf(QStringLiteral("text/x-moz-url"), content);
        break;
    case 2:
        DropOf(QStringLiteral("text/plain"), content);
        break;
    case 3:
        ShortcutUrl(content);
        break;
    default:
        LinksInDroppedFile(FuzzFile(QStringLiteral("dropped.htm"), content));
        break;
    }
    return 0;
}

#include "store/older_password.h"

#include "platform/code_page.h"
#include "store/my_bookmark.h"
#include "store/password_text.h"

namespace {

QByteArray FoldAZ(const QString& text)
{
    QByteArray bytes = ToSystemCodePage(text);
    for (char& c : bytes) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return bytes;
}

} // namespace

bool SamePasswordText(const QString& a, const QString& b)
{
    return FoldAZ(a) == FoldAZ(b);
}

bool UpgradeOlderPassword(TMyBookmark& collection, const TKdfLimits& limits)
{
    if (collection.FileKey || collection.CollectionPassword.trimmed().isEmpty())
        return false;
    // The password as it was set (and repeated) is the one the file is sealed with.
    collection.FileKey = TFileKey::Create(TPassword::Take(collection.CollectionPassword), limits);
    collection.Changed = true;
    return true;
}

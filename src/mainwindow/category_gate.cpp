#include "mainwindow/category_gate.h"

#include "platform/code_page.h"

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

TGateState GateStateOf(const QString& collectionPassword, const QString& enteredPassword)
{
    if (collectionPassword.trimmed().isEmpty())
        return TGateState::NoPassword;
    return SamePasswordText(enteredPassword, collectionPassword) ? TGateState::Unlocked
                                                                 : TGateState::Locked;
}

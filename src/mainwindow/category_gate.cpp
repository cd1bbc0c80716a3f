/*
 * Derives the state of the password gate from the collection; the order counts, since a collection
 * with a file key is unlocked before any password text is compared.
 */
#include "mainwindow/category_gate.h"

#include "store/my_bookmark.h"

TGateState GateStateOf(const TMyBookmark& collection, const QString& enteredPassword)
{
    if (collection.AwaitsPassword)
        return TGateState::Locked;
    if (collection.FileKey)
        return TGateState::Unlocked;
    if (collection.CollectionPassword.trimmed().isEmpty())
        return TGateState::NoPassword;
    return SamePasswordText(enteredPassword, collection.CollectionPassword) ? TGateState::Unlocked
                                                                            : TGateState::Locked;
}

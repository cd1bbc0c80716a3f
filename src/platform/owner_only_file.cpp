/*
 * Passes the data on to SaveFileAtomically with owner-only access.
 */
#include "platform/owner_only_file.h"

#include "platform/atomic_file.h"

void SaveOwnerOnlyFile(const QString& path, const QByteArray& data)
{
    SaveFileAtomically(path, data, TFileAccess::OwnerOnly);
}

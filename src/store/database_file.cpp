#include "store/database_file.h"

#include "store/database_reader.h"
#include "store/database_writer.h"
#include "store/decryption.h"
#include "store/encryption.h"
#include "store/store_error.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TLoadStatus TDatabaseFile::Load(TMyBookmark& bookmarks, const QString& path,
                                const QByteArray& key, TMyBookmark::THeaderLines* header)
{
    if (!QFileInfo::exists(path))
        return TLoadStatus::NoFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TLoadStatus::Unreadable;

    QByteArray plain;
    plain.reserve(file.size());
    QBuffer sink(&plain);
    sink.open(QIODevice::WriteOnly);
    TDecryption decryption(key, file.size(), &file);
    decryption.Decrypt(&sink);
    sink.close();

    switch (decryption.Result()) {
    case TDecryption::TResult::Ok:
        return TDatabaseReader::Read(bookmarks, plain, header);
    case TDecryption::TResult::BadMac:
        // Damaged or tampered: keep what decrypted, but say so.
        TDatabaseReader::Read(bookmarks, plain, header);
        return TLoadStatus::BadMac;
    case TDecryption::TResult::TooShort:
        return TLoadStatus::TooShort;
    case TDecryption::TResult::BadKey:
        return TLoadStatus::BadKey;
    case TDecryption::TResult::ReadError:
        break;
    }
    return TLoadStatus::Unreadable;
}

void TDatabaseFile::Save(const TMyBookmark& bookmarks, const QString& path,
                         const QByteArray& key, const QString& appFile)
{
    QByteArray plain = TDatabaseWriter::Write(bookmarks, appFile);
    QBuffer source(&plain);
    source.open(QIODevice::ReadOnly);

    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw TStoreError(QStringLiteral("Cannot write the database file %1: %2")
                              .arg(path, file.errorString()));
    if (isNew)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TEncryption encryption(key, &file);
    if (!encryption.Encrypt(&source)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw TStoreError(QStringLiteral("Cannot write the database file %1: %2").arg(path, reason));
    }
    if (!file.commit())
        throw TStoreError(
            QStringLiteral("Cannot write the database file %1: %2").arg(path, file.errorString()));
}

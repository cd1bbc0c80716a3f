#include "store/database_file.h"

#include "platform/folder_sync.h"
#include "platform/huge_page_heap.h"
#include "store/database_reader.h"
#include "store/database_writer.h"
#include "store/decryption.h"
#include "store/encryption.h"
#include "store/store_error.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Hands decrypted bytes straight to the reader.
class TReaderSink : public QIODevice {
public:
    TReaderSink(TDatabaseReader& reader, THugePageHeap& heap)
        : m_reader(reader)
        , m_heap(heap)
    {
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        m_heap.Advise();
        m_reader.Feed(data, size);
        return size;
    }

private:
    TDatabaseReader& m_reader;
    THugePageHeap& m_heap;
};

} // namespace

TLoadStatus TDatabaseFile::Load(TMyBookmark& bookmarks, const QString& path,
                                const QByteArray& key, TMyBookmark::THeaderLines* header)
{
    if (!QFileInfo::exists(path))
        return TLoadStatus::NoFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return TLoadStatus::Unreadable;

    // The reader parses as the decryptor delivers, so the whole plain text is never held.
    // The records take about twice the file's size in fresh heap.
    THugePageHeap heap(2 * file.size());
    TDatabaseReader reader(bookmarks, header);
    TReaderSink sink(reader, heap);
    sink.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    TDecryption decryption(key, file.size(), &file);
    decryption.Decrypt(&sink);

    switch (decryption.Result()) {
    case TDecryption::TResult::Ok:
        return reader.Finish();
    case TDecryption::TResult::BadMac:
        // Damaged or tampered: keep what decrypted, but say so.
        reader.Finish();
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
    // The rename is only durable once the folder is flushed; without it a power loss right
    // after the save can bring the old file back, or none.
    SyncFolderOf(path);
}

#include "store/database_file.h"

#include "platform/huge_page_heap.h"
#include "store/database_reader.h"
#include "store/database_stream_writer.h"
#include "store/decryption.h"

#include <QFile>
#include <QFileInfo>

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
    TDatabaseStreamWriter writer(path, key, bookmarks.CollectionPassword, appFile);
    for (int i = 0; i < bookmarks.Count(); ++i)
        writer.Add(bookmarks.Items(i));
    writer.Commit();
}

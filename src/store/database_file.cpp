#include "store/database_file.h"

#include "platform/huge_page_heap.h"
#include "store/database_reader.h"
#include "store/database_stream_writer.h"
#include "store/decryption.h"
#include "store/sealed_file.h"
#include "store/store_error.h"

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

// A sealed file: opened piece by piece in front of the decryptor; nothing joins the
// collection unless every piece authenticates and the stream ends whole.
TLoadStatus LoadSealed(TMyBookmark& bookmarks, QFile& file, const QByteArray& key,
                       TMyBookmark::THeaderLines* header, const TPassword* password)
{
    bookmarks.AwaitsPassword = true;
    const auto seal = TSealHeader::Parse(file.read(TSealHeader::kLength));
    if (!seal)
        return TLoadStatus::BadPassword;
    std::shared_ptr<const TFileKey> fileKey;
    if (bookmarks.FileKey && bookmarks.FileKey->Fits(seal->Salt, seal->Limits))
        fileKey = bookmarks.FileKey;
    else if (password)
        fileKey = TFileKey::Derive(*password, seal->Salt, seal->Limits);
    else
        return TLoadStatus::NeedsPassword;
    if (!fileKey)
        return TLoadStatus::BadPassword;

    TSealReader opened(*seal, *fileKey, &file, file.size() - TSealHeader::kLength);
    if (opened.Failed())
        return TLoadStatus::BadPassword;
    TMyBookmark::THeaderLines lines;
    THugePageHeap heap(2 * file.size());
    TDatabaseReader reader(bookmarks, &lines);
    TReaderSink sink(reader, heap);
    sink.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    TDecryption decryption(key, opened.OpenedLength(), &opened);
    const bool decrypted = decryption.Decrypt(&sink);
    if (!opened.EndsWhole())
        return file.error() == QFileDevice::NoError ? TLoadStatus::BadPassword : TLoadStatus::Unreadable;
    if (!decrypted)
        return decryption.Result() == TDecryption::TResult::BadKey ? TLoadStatus::BadKey : TLoadStatus::BadPassword;
    const QString olderPassword = bookmarks.CollectionPassword;
    const TLoadStatus status = reader.Finish();
    if (status != TLoadStatus::Loaded)
        return status;
    if (header)
        *header = lines;
    // The seal is the protection; a password line inside means nothing here.
    bookmarks.CollectionPassword = olderPassword;
    bookmarks.FileKey = fileKey;
    bookmarks.AwaitsPassword = false;
    return TLoadStatus::Loaded;
}

} // namespace

TLoadStatus TDatabaseFile::Load(TMyBookmark& bookmarks, const QString& path,
                                const QByteArray& key, TMyBookmark::THeaderLines* header,
                                const TPassword* password)
{
    if (!QFileInfo::exists(path))
        return TLoadStatus::NoFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return TLoadStatus::Unreadable;
    const bool sealed = TSealHeader::LooksSealed(file.read(TSealHeader::kMagicLength));
    if (!file.seek(0))
        return TLoadStatus::Unreadable;
    if (sealed)
        return LoadSealed(bookmarks, file, key, header, password);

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
    if (bookmarks.AwaitsPassword)
        throw TStoreError(QStringLiteral("Cannot write the database file %1: its password was not given, "
                                         "so nothing of it is loaded")
                              .arg(path));
    // A sealed file keeps no password inside; the password line is that of the older form.
    const QString passwordLine = bookmarks.FileKey ? QString() : bookmarks.CollectionPassword;
    TDatabaseStreamWriter writer(path, key, passwordLine, appFile, bookmarks.FileKey.get());
    for (int i = 0; i < bookmarks.Count(); ++i)
        writer.Add(bookmarks.Items(i));
    writer.Commit();
}

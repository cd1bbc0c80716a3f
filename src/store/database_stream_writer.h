#pragma once

#include "store/database_text_builder.h"
#include "store/stream_encryptor.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <memory>

class TFileKey;
class TMyBookmarkItem;
class TSealWriter;

// Writes a database file record by record, so the whole plain text is never held: the text
// goes through the cipher in pieces of about 256 KiB into an atomic save. The file at the
// path is replaced only by Commit; a writer dropped before (an error, a failed source) leaves
// the path as it was and no file behind. A new file is readable and writable by its owner
// only; an existing one keeps its permissions. Every failure throws TStoreError naming the
// file and the reason.
class TDatabaseStreamWriter {
public:
    // key is the DatabaseKey as 8-bit text; appFile goes into the file's third line. With a
    // sealKey the file is sealed with it (TSealWriter).
    TDatabaseStreamWriter(const QString& path, const QByteArray& key,
                          const QString& collectionPassword, const QString& appFile,
                          const TFileKey* sealKey = nullptr);
    ~TDatabaseStreamWriter();
    TDatabaseStreamWriter(const TDatabaseStreamWriter&) = delete;
    TDatabaseStreamWriter& operator=(const TDatabaseStreamWriter&) = delete;

    // A record flagged Deleted is left out.
    void Add(const TMyBookmarkItem& record);
    void Commit();

private:
    void writeText();
    [[noreturn]] void fail(const QString& reason);

    QString m_path;
    QSaveFile m_file;
    std::unique_ptr<TSealWriter> m_seal;
    TStreamEncryptor m_encryptor;
    TDatabaseTextBuilder m_text;
};
